#include "framework/LoadingSceneHandler.h"

#include "framework/PluginManager.h"
#include "framework/SceneTransitionEventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"

void LoadingSceneHandler::Reflect(ClassBuilder<LoadingSceneHandler>& t) {
    t.Field("transitionObj", &LoadingSceneHandler::transitionObj)
        .Field("closeAnimLabel", &LoadingSceneHandler::closeAnimLabel)
        .Field("revealAnimLabel", &LoadingSceneHandler::revealAnimLabel)
        .Method("StartLoading", &LoadingSceneHandler::StartLoading);
}

namespace {
void BlockTouch(bool value) {
    if (PluginManager* pm = PluginManager::Instance()) pm->BlockTouch(value);
}
}  // namespace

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
    BlockTouch(true);
    _currentTransitionType = type;
    Animator* animator = OverlayAnimator();
    _transitionAnimators[type] = animator;
    if (transitionObj) transitionObj->SetActive(true);
    if (animator) animator->Play(closeAnimLabel);
    co_await Wait::NextFrame{};
}

void LoadingSceneHandler::StopLoading(std::function<void()> endCallback) {
    StartRoutine(StopLoadingRoutine(std::move(endCallback)));
}

Routine LoadingSceneHandler::StopLoadingRoutine(std::function<void()> endCallback) {
    StopRoutine(startLoadingRoutine);
    startLoadingRoutine.Reset();
    co_await Wait::Until([] { return SceneTransitionEventHandler::IsLoadAnimationComplete(); });
    auto it = _transitionAnimators.find(_currentTransitionType);
    Animator* animator =
        it != _transitionAnimators.end() && it->second ? it->second.Get() : OverlayAnimator();
    if (animator) animator->Play(revealAnimLabel);
    co_await _halfSecondWait;
    BlockTouch(false);
    if (endCallback) endCallback();
}
