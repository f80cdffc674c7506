/*
 * Takes a set's width from the x size of its background renderer's bounds; bgSR is filled through
 * reflection, so content supplies the picture to measure.
 */
#include "minigames/hide-and-seek/SetOwnScript.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

void SetOwnScript::Reflect(ClassBuilder<SetOwnScript>& t) {
    t.Field("bgSR", &SetOwnScript::bgSR);
}

float SetOwnScript::GetWidth() const {
    if (!bgSR) {
        LogSink::Error("SetOwnScript: set '" + Owner()->Name() + "' has no background to measure");
        return 0;
    }
    return bgSR->GetBounds().size.x;
}
