#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Animator;

// Every scene change after the first: cover the screen with the transition (touches blocked),
// load the scene, optionally ask for an interstitial, then reveal at once or when the new scene
// calls RevealScene. One switch at a time: a switch asked for while one runs is refused, and so is
// one to a scene index that names no scene (nothing is covered then).
//
// The switch holds its own claim on the touch blocker from the first cover until the reveal has
// finished; the claims of the screen it leaves go with that screen.
class SceneHandler : public Component {
public:
    // What RevealScene hands back: OnEnd runs once the scene is uncovered and touches are free.
    struct SceneEvent {
        Event<> OnEnd;
    };

    Ref<SceneObject> transitionObj;
    Ref<Animator> transitionAnimator;
    std::string closeAnimLabel = "Close";
    std::string revealAnimLabel = "Reveal";
    static constexpr float TRANSITION_DURATION = 0.45f;
    bool isShowAd = false;

    void SetIsShowAd(bool val) { isShowAd = val; }
    void SwitchScene(int sceneNo);
    void SwitchSceneAndWait(int sceneNo);
    void SwitchSceneWithoutLoadingScreen(int sceneNo);
    std::shared_ptr<SceneEvent> RevealScene();
    // From the first cover until the new scene has loaded (the waiting form then waits for
    // RevealScene, which a new switch may pre-empt).
    bool IsSwitching() const { return _switching; }
    // Switching or revealing: the curtain is moving or the load is on its way.
    bool IsBusy() const { return _switching || _reveal.IsRunning(); }

    static void Reflect(ClassBuilder<SceneHandler>& t);

private:
    bool CanStart(int sceneNo);
    Routine Switch(int sceneNo, bool autoReveal);
    Routine SwitchWithoutOverlay(int sceneNo);
    Routine Reveal(std::shared_ptr<SceneEvent> event);
    void Cover();
    void Uncover();
    // The watchdog lifted the switch's claim: a waiting scene that never asked to be revealed.
    void OnForcedRelease();

    Wait::Seconds _waitForTransition{TRANSITION_DURATION};
    bool _switching = false;
    RoutineHandle _reveal;
};
