/*
 * Covers the screen with an animated overlay and uncovers it again, holding a touch claim
 * meanwhile. StartLoading claims touches, switches the overlay on and plays the close state.
 * StopLoading waits for that close to be reported complete, plays the reveal, then releases
 * touches and calls back. Open is the short cut that drops everything at once, used when a scene
 * unloads or through the callback given with the claim.
 */
#include "framework/LoadingSceneHandler.h"

#include "framework/PluginManager.h"
#include "framework/SceneTransitionEventHandler.h"
#include "framework/TouchBlockHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

void LoadingSceneHandler::Reflect(ClassBuilder<LoadingSceneHandler>& t) {
    t.Field("transitionObj", &LoadingSceneHandler::transitionObj)
        .Field("closeAnimLabel", &LoadingSceneHandler::closeAnimLabel)
        .Field("revealAnimLabel", &LoadingSceneHandler::revealAnimLabel)
        .Method("StartLoading", &LoadingSceneHandler::StartLoading);
}

namespace {
TouchBlockHandler* Blocker() {
    PluginManager* pm = PluginManager::Instance();
    return pm ? pm->_touchBlockHandler.Get() : nullptr;
}
}  // namespace

void LoadingSceneHandler::Start() {
    // The overlay outlives scenes, so a cover left by the unloaded scene would otherwise stay over
    // the next one.
    SceneManager::sceneUnloaded.AddListener(this, [this](Scene*) {
        if (IsCovering()) Open();
    });
}

void LoadingSceneHandler::OnDestroy() {
    if (TouchBlockHandler* b = Blocker()) b->Release(this);
    SingletonComponent::OnDestroy();
}

// Any one of three signs counts as covering: the overlay is on, the touch claim is held, or a
// reveal is running. The claim and the routine matter when there is no overlay object.
bool LoadingSceneHandler::IsCovering() const {
    TouchBlockHandler* b = Blocker();
    return (transitionObj && transitionObj->ActiveSelf()) || (b && b->Holds(this)) ||
           _stopRoutine.IsRunning();
}

void LoadingSceneHandler::Open() {
    // Routines stop first, so a pending reveal can neither play on nor call its endCallback later;
    // that callback is dropped.
    StopAllRoutines();
    startLoadingRoutine.Reset();
    _stopRoutine.Reset();
    if (transitionObj && transitionObj->ActiveSelf()) {
        // A close cut short never raises its completion, and every later reveal waits for it.
        if (!SceneTransitionEventHandler::IsLoadAnimationComplete())
            if (auto* events = transitionObj->GetComponent<SceneTransitionEventHandler>())
                events->OnLoadingAnimationComplete();
        // Switched off, its animator starts from its open state when the next cover switches it on.
        transitionObj->SetActive(false);
    }
    if (TouchBlockHandler* b = Blocker()) b->Release(this);
}

Animator* LoadingSceneHandler::OverlayAnimator() const {
    return transitionObj ? transitionObj->GetComponent<Animator>() : nullptr;
}

void LoadingSceneHandler::StartLoading(LoadingTransitionType loadingTransitionType) {
    LogSink::Info(LoadingTransitionTypeName(loadingTransitionType));
    startLoadingRoutine = StartRoutine(StartLoadingRoutine(loadingTransitionType));
}

Routine LoadingSceneHandler::StartLoadingRoutine(LoadingTransitionType type) {
    for (auto& [t, animator] : _transitionAnimators)
        LogSink::Info(std::string(LoadingTransitionTypeName(t)) + " : " +
                      (animator ? animator->Name() : "(gone)"));
    // The claim carries Open as its callback, so the blocker can end a cover that never gets its
    // StopLoading.
    if (TouchBlockHandler* b = Blocker()) b->Claim(this, TouchClaimKind::Overlay, [this] { Open(); });
    _currentTransitionType = type;
    Animator* animator = OverlayAnimator();
    _transitionAnimators[type] = animator;
    // Switched on before Play, so that the close state starts on an active animator.
    if (transitionObj) transitionObj->SetActive(true);
    if (animator) animator->Play(closeAnimLabel);
    co_await Wait::NextFrame{};
}

void LoadingSceneHandler::StopLoading(std::function<void()> endCallback) {
    _stopRoutine = StartRoutine(StopLoadingRoutine(std::move(endCallback)));
}

Routine LoadingSceneHandler::StopLoadingRoutine(std::function<void()> endCallback) {
    StopRoutine(startLoadingRoutine);
    startLoadingRoutine.Reset();
    co_await Wait::Until([] { return SceneTransitionEventHandler::IsLoadAnimationComplete(); });
    auto it = _transitionAnimators.find(_currentTransitionType);
    // Uses the animator remembered for the current type, or the overlay's own when none was stored
    // or it has gone.
    Animator* animator =
        it != _transitionAnimators.end() && it->second ? it->second.Get() : OverlayAnimator();
    // An overlay never switched on (the first mini-game's reveal) has nothing to uncover.
    if (animator && animator->IsActiveAndEnabled()) animator->Play(revealAnimLabel);
    // A fixed half second, not tied to the length of the reveal state. The release comes before
    // the callback, so a new claim made by the callback is not dropped.
    co_await _halfSecondWait;
    if (TouchBlockHandler* b = Blocker()) b->Release(this);
    if (endCallback) endCallback();
}
