/*
 * Runs a scene change as a coroutine: block touches, play the close animation, load, request an
 * interstitial if asked, then reveal. _switching is true from the routine's first step until the
 * load is done; it turns away new switches and holds back Reveal. _reveal keeps the latest reveal
 * so that a new switch can stop it. Switch blocks touches and Reveal frees them, so after
 * SwitchSceneAndWait somebody has to call RevealScene.
 */
#include "framework/SceneHandler.h"

#include "framework/AdFrontHook.h"
#include "framework/Log.h"
#include "framework/PluginManager.h"
#include "framework/SceneTransitionEventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

void SceneHandler::Reflect(ClassBuilder<SceneHandler>& t) {
    t.Field("transitionObj", &SceneHandler::transitionObj)
        .Field("transitionAnimator", &SceneHandler::transitionAnimator)
        .Field("closeAnimLabel", &SceneHandler::closeAnimLabel)
        .Field("revealAnimLabel", &SceneHandler::revealAnimLabel)
        .Method("SwitchScene", &SceneHandler::SwitchScene)
        .Method("SwitchSceneAndWait", &SceneHandler::SwitchSceneAndWait)
        .Method("SetIsShowAd", &SceneHandler::SetIsShowAd);
}
REGISTER_COMPONENT(SceneHandler)

namespace {
struct ResetWithWorld {
    ResetWithWorld() {
        World::OnReset([] {
            // The hooks are static and outlive a world; without this, the next world could call a
            // hook set by the previous one.
            AdFrontHook::ShowInterstitialAd = AdFrontHook::ShowBannerAd = AdFrontHook::HideBannerAd = nullptr;
        });
    }
} gReset;

void BlockTouch(bool value) {
    if (PluginManager* pm = PluginManager::Instance()) pm->BlockTouch(value);
}
}  // namespace

// Does more than answer: an accepted switch stops a pending reveal, whose OnEnd then does not run.
// Call it only right before starting a switch routine.
bool SceneHandler::CanStart(int sceneNo) {
    if (_switching) {
        LogSink::Warning("SceneHandler: a scene switch is running; the switch to scene " +
                         std::to_string(sceneNo) + " is not started");
        return false;
    }
    // A reveal still on its way belongs to the scene being left.
    StopRoutine(_reveal);
    return true;
}

void SceneHandler::SwitchScene(int sceneNo) {
    if (CanStart(sceneNo)) StartRoutine(Switch(sceneNo, true));
}

void SceneHandler::SwitchSceneAndWait(int sceneNo) {
    if (CanStart(sceneNo)) StartRoutine(Switch(sceneNo, false));
}

void SceneHandler::SwitchSceneWithoutLoadingScreen(int sceneNo) {
    if (CanStart(sceneNo)) StartRoutine(SwitchWithoutOverlay(sceneNo));
}

Routine SceneHandler::Switch(int sceneNo, bool autoReveal) {
    _switching = true;
    LogSink::Info("LoadScene Called");
    BlockTouch(true);
    if (transitionObj) transitionObj->SetActive(true);
    if (transitionAnimator) transitionAnimator->Play(closeAnimLabel);
    // Gives the cover 0.45 seconds to close before the load begins.
    co_await _waitForTransition;

    auto load = SceneManager::LoadSceneAsync(sceneNo);
    co_await load;
    Log::Print("Scene Loaded.");
    if (isShowAd) {
        if (AdFrontHook::ShowInterstitialAd) AdFrontHook::ShowInterstitialAd();
        // One request covers one switch. SwitchWithoutOverlay neither reads nor clears it, so a
        // request stays pending across that path.
        isShowAd = false;
    }
    // Cleared after the ad request and before RevealScene, because Reveal waits for it to be
    // false.
    _switching = false;
    if (autoReveal) {
        LogSink::Info("Auto Reveal");
        RevealScene();
    }
}

Routine SceneHandler::SwitchWithoutOverlay(int sceneNo) {
    _switching = true;
    BlockTouch(true);
    auto load = SceneManager::LoadSceneAsync(sceneNo);
    co_await load;
    Log::Print("Scene Loaded.");
    _switching = false;
    // Nothing was covered, so touches are freed here rather than by a reveal.
    BlockTouch(false);
}

std::shared_ptr<SceneHandler::SceneEvent> SceneHandler::RevealScene() {
    // Shared between the caller and the routine. The wait inside Reveal leaves the caller time to
    // add its OnEnd listener after this returns.
    auto event = std::make_shared<SceneEvent>();
    _reveal = StartRoutine(Reveal(event));
    return event;
}

Routine SceneHandler::Reveal(std::shared_ptr<SceneEvent> event) {
    // A scene that asks in its first frame may be a frame ahead of the switch noticing the load;
    // the ad request comes first all the same.
    co_await Wait::Until(
        [this] { return !_switching && SceneTransitionEventHandler::IsLoadAnimationComplete(); });
    if (transitionAnimator) transitionAnimator->Play(revealAnimLabel);
    co_await _waitForTransition;
    BlockTouch(false);
    event->OnEnd.Invoke();
}
