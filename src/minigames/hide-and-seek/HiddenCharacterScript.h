#pragma once
#include <string>
#include <vector>

#include "minigames/hide-and-seek/CharacterComponents.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Animator;
class ChangeSortingOrderHandler;
class SortingGroup;

// On a set's root: the animal hiding in the landscape. Each tap sends it running to its next
// hiding place, growing or shrinking to fit there; the tap after the last place finds it: it is
// happy, the victory sound plays and the set's own final move begins (OnCharacterSelection).
// That move ends by calling OnCharacterFinalMovmentOver, which ends the set.
//
// A set whose final move never reports its end would leave the child in front of a finished
// set for ever, so the end comes by itself `finalMoveTimeout` seconds after the find.
class HiddenCharacterScript : public Component {
public:
    bool isFound = false;
    Ref<Transform> characterTransform;
    Ref<Animator> characterAnimator;
    std::vector<CharacterComponents> characterComponents;
    CharacterComponents finalComponents;
    Ref<SortingGroup> playerSortingGroup;
    int finalSortingOrder = 0;
    Ref<ChangeSortingOrderHandler> changeSortingOrderHandle;
    Ref<Transform> handTutorialPosition;
    ::Event<> OnCharacterSelection;
    ::Event<> OnCharacterFinalMovmentDone;
    int positionCounter = 0;
    bool isMoving = false;
    bool isFinalMovmemntDone = false;
    float finalMoveTimeout = 6;

    static constexpr float kMoveSeconds = 0.5f;
    static inline const std::string kHappyState = "Happy";

    void OnClick_HiddenCharacter();
    void PlayHappyAnimation();
    void PlayFinalVicotryAnimation();
    void OnCharacterFinalMovmentOver();
    void ChangeSortingOrder();
    void ChangeScaleOfCharacterToFinalScale();
    void PlayAnimalNameSound(std::string clipPath);

    // Whether the set has ended (by its final move or by the guard).
    bool IsFinalMoveOver() const { return _finalMoveOver; }

    static void Reflect(ClassBuilder<HiddenCharacterScript>& t);

private:
    void MoveToNextPlace();
    void Found();
    Routine FinalMoveGuard();

    bool _finalMoveOver = false;
};
