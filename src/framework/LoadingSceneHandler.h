#pragma once
#include <functional>
#include <map>
#include <string>

#include "framework/LoadingTransitionType.h"
#include "framework/SingletonComponent.h"

class Animator;

// The in-scene overlay that hides the swap from one mini-game to the next. Every transition
// type plays the same two states of the overlay's animator.
//
// The overlay lives with the framework, across scenes, but a cover belongs to the scene that
// asked for it: when that scene goes, the cover, its touch claim and any reveal on its way end
// with it, and the next scene starts open unless it asks for a cover itself.
class LoadingSceneHandler : public SingletonComponent<LoadingSceneHandler> {
public:
    Ref<SceneObject> transitionObj;
    std::string closeAnimLabel = "Close";
    std::string revealAnimLabel = "Reveal";

    // Covers the screen (touches blocked).
    void StartLoading(LoadingTransitionType loadingTransitionType);
    // Uncovers it once the close has finished, then unblocks touches and calls `endCallback`.
    // Without an earlier StartLoading it uses the overlay's own animator and still calls back.
    void StopLoading(std::function<void()> endCallback);

    // A reveal is on its way (the overlay is moving).
    bool IsRevealing() const { return _stopRoutine.IsRunning(); }
    bool IsCovering() const;

    void Start() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<LoadingSceneHandler>& t);

private:
    Routine StartLoadingRoutine(LoadingTransitionType type);
    Routine StopLoadingRoutine(std::function<void()> endCallback);
    Animator* OverlayAnimator() const;
    // Ends the cover at once, without its animation: its scene has gone, or the watchdog says so.
    void Open();

    Wait::Seconds _halfSecondWait{0.5f};
    LoadingTransitionType _currentTransitionType = LoadingTransitionType::DefaultTransition;
    std::map<LoadingTransitionType, Ref<Animator>> _transitionAnimators;
    RoutineHandle startLoadingRoutine;
    RoutineHandle _stopRoutine;
};
