#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Animator;

// An animal's hooks, called from its configured events: the right baby in the cabin, a wrong
// one, the press; and its happy and sad animations.
class OnCorrectPick : public Component {
public:
    Ref<Animator> animalAnimator;
    Ref<SceneObject> flower;
    static inline const std::string victoryAnimation = "FinalCorrectSelectVictory";
    static inline const std::string sadAnimation = "Sad";
    bool canPlayAnimation = true;

    void Awake() override;
    void CorrectPick();
    void OnWrongPick();
    void PlayWrongAniamtionForParent();
    void PlayVictoryAnimation();
    void ShowFlowerObject();
    void HideTutorial();
    // "Sad" only, no sound: the baby's own wrong pick already asked for it.
    void PlaySad();

    static void Reflect(ClassBuilder<OnCorrectPick>& t);
};
