#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Animator;

// Every scene change after the first: cover the screen with the transition (touches blocked),
// load the scene, optionally ask for an interstitial, then reveal at once or when the new scene
// calls RevealScene. One switch at a time: a switch asked for while one runs is refused.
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

    static void Reflect(ClassBuilder<SceneHandler>& t);

private:
    bool CanStart(int sceneNo);
    Routine Switch(int sceneNo, bool autoReveal);
    Routine SwitchWithoutOverlay(int sceneNo);
    Routine Reveal(std::shared_ptr<SceneEvent> event);

    Wait::Seconds _waitForTransition{TRANSITION_DURATION};
    bool _switching = false;
    RoutineHandle _reveal;
};
