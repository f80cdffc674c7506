/*
 * Takes and releases a touch-blocker claim under this component's own pointer, so it stays
 * separate from claims made by others.
 */
#include "framework/SceneTransitionAnimHandler.h"

#include "framework/PluginManager.h"
#include "framework/TouchBlockHandler.h"
#include "platform/core/ClassDB.h"

void SceneTransitionAnimHandler::Reflect(ClassBuilder<SceneTransitionAnimHandler>& t) {
    t.Method("DisableTouch", &SceneTransitionAnimHandler::DisableTouch)
        .Method("EnableTouch", &SceneTransitionAnimHandler::EnableTouch);
}

// The curtain's own claim: its events hold touches off while it moves, whoever started it.
void SceneTransitionAnimHandler::DisableTouch() {
    if (PluginManager* pm = PluginManager::Instance(); pm && pm->_touchBlockHandler)
        pm->_touchBlockHandler->Claim(this, TouchClaimKind::Overlay);
}

void SceneTransitionAnimHandler::EnableTouch() {
    if (PluginManager* pm = PluginManager::Instance(); pm && pm->_touchBlockHandler)
        pm->_touchBlockHandler->Release(this);
}

// A curtain destroyed while it moves gets no further animation event, so the claim is given back
// here; otherwise it would stay under the pointer of a destroyed component.
void SceneTransitionAnimHandler::OnDestroy() {
    EnableTouch();
}
