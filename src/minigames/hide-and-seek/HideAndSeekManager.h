#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "shell/blocks/ActivityMusic.h"

// Hide and seek: one landscape ("set") at a time, an animal hiding in it (HiddenCharacterScript
// on the set's root). Once the animal is found and its final move is over, the next set, drawn
// without repeats, is loaded just right of the old one and both slide left until the new one
// stands in the middle; the old one goes. The hand shows the first set only. The activity runs
// until the child leaves through the back button.
//
// Sets are templates at "/HnS_Set_{n}.prefab" for n in 0 .. totalTemplates - 1. Positions and
// widths are in the sets' parent's space, which the game screen scales into the toy phone.
class HideAndSeekManager : public Component {
public:
    AssetHandle<Template> _operationHandle;
    int choosenSetIndex = -1;
    std::vector<int> usedSetIndexList;
    int lastElementRelaxationForUsedSetIndexes = 2;
    int totalTemplates = 0;
    Ref<Transform> setsParent;
    Ref<SceneObject> currentSet;
    Ref<SceneObject> lastSet;
    float swipeTransitionTime = 2;
    float xShift = 0;
    Color upperPanelColor = Color::White();
    Ref<SceneObject> handTutorial;
    bool isFirstObject = true;
    AudioClipPtr backgroundSound;
    std::vector<AudioClipPtr> tapSounds;
    AudioClipPtr victorySound;

    static constexpr float kPauseAfterFinalMove = 2.f;
    static constexpr float kWaitBeforeSlide = 0.5f;

    // The running manager: the first one made while none is alive.
    static HideAndSeekManager* Instance() { return _instance.Get(); }
    static void ResetStatics() { _instance = nullptr; }

    // How a set template is fetched by its address; tests put slow or failing loads here.
    std::function<AssetHandle<Template>(const std::string& address)> loadSet;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CharacterFoundLogic();
    void ChangeTutorialPosition(Transform* target);
    void HandTutorialVisibility(bool visible);
    void PlayTapSound();
    void PlayHideAndSeekVictory();

    static std::string SetAddress(int n) { return "/HnS_Set_" + std::to_string(n) + ".prefab"; }
    // Sets made so far, and sets ended (their final move over).
    int SetsLoaded() const { return _setsLoaded; }
    int SetsEnded() const { return _setsEnded; }
    // Whether a set is loading or sliding in.
    bool IsChangingSet() const { return _changing; }

    static void Reflect(ClassBuilder<HideAndSeekManager>& t);

private:
    Routine SetLoading();
    Routine EndOfSet();
    float LocalWidth(SceneObject* set) const;
    Transform* SetsParent() const;

    static inline Ref<HideAndSeekManager> _instance;
    ActivityMusic _music;
    Vector3 _handWorldScale{1, 1, 1};
    bool _loading = false;
    bool _changing = false;
    int _setsLoaded = 0;
    int _setsEnded = 0;
};
