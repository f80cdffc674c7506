#pragma once
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "shell/tutorials/HandAnimation.h"

class Animator;

// A configured list of taps and drags that the activity's events step through, one per call.
// The handler's own object moves; the visible hand is the first child of its first child and
// carries the hand's animator.
class HandTutorialHandler : public Component {
public:
    Ref<Transform> handTransform;
    Ref<Animator> handAnimator;
    static inline const std::string TapTrigger = "TAP";
    static inline const std::string DownTrigger = "DOWN";
    std::vector<HandAnimation> handAnimations;
    int counter = 0;
    Ref<SceneObject> touchPanel;
    RoutineHandle dragRoutine;

    void Awake() override;

    // Plays the next entry; after the last one, hides the hand and the touch panel.
    void PlayNextTutorial();
    void PlayTutorial(const HandAnimation& entry);
    void TapAt(Vector3 p);
    // Repeats until another tutorial plays or the tutorial is hidden.
    Routine Drag(Vector3 from, Vector3 to, float duration);
    void HideTutorial();

    SceneObject* Hand() const { return _hand.Get(); }

    static void Reflect(ClassBuilder<HandTutorialHandler>& t);

private:
    void ShowHand(bool show);

    Ref<SceneObject> _hand;
};
