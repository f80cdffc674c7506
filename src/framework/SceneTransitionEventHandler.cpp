/*
 * Lowers a shared flag when a loading animation starts and raises it when one completes. The flag
 * is static, so it is common to all overlays, and SceneHandler::Reveal does not uncover the scene
 * until it is raised.
 */
#include "framework/SceneTransitionEventHandler.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void SceneTransitionEventHandler::Reflect(ClassBuilder<SceneTransitionEventHandler>& t) {
    t.Method("OnLoadingAnimationStart", &SceneTransitionEventHandler::OnLoadingAnimationStart)
        .Method("OnLoadingAnimationComplete", &SceneTransitionEventHandler::OnLoadingAnimationComplete);
}

void SceneTransitionEventHandler::OnLoadingAnimationStart() {
    LogSink::Info("Loading >> OnLoadingAnimationStart");
    _isLoadAnimationComplete = false;
}

void SceneTransitionEventHandler::OnLoadingAnimationComplete() {
    LogSink::Info("Loading >> OnLoadingAnimationComplete");
    _isLoadAnimationComplete = true;
}
