#include "framework/SceneTransitionAnimHandler.h"

#include "framework/PluginManager.h"
#include "framework/TouchBlockHandler.h"
#include "platform/core/ClassDB.h"

void SceneTransitionAnimHandler::Reflect(ClassBuilder<SceneTransitionAnimHandler>& t) {
    t.Method("DisableTouch", &SceneTransitionAnimHandler::DisableTouch)
        .Method("EnableTouch", &SceneTransitionAnimHandler::EnableTouch);
}

void SceneTransitionAnimHandler::DisableTouch() {
    if (PluginManager* pm = PluginManager::Instance(); pm && pm->_touchBlockHandler)
        pm->_touchBlockHandler->BlockTouch(true);
}

void SceneTransitionAnimHandler::EnableTouch() {
    if (PluginManager* pm = PluginManager::Instance(); pm && pm->_touchBlockHandler)
        pm->_touchBlockHandler->BlockTouch(false);
}
