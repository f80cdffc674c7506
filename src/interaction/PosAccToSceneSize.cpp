/*
 * Places the object once, in Start, from the half extents of ScreenBoundsManager, so later screen
 * changes are not followed.
 */
#include "interaction/PosAccToSceneSize.h"

#include "interaction/ScreenBoundsManager.h"

void PosAccToSceneSize::Reflect(ClassBuilder<PosAccToSceneSize>& t) {
    t.Field("isYPos", &PosAccToSceneSize::isYPos)
        .Field("yOffset", &PosAccToSceneSize::yOffset)
        .Field("isXPos", &PosAccToSceneSize::isXPos)
        .Field("xOffset", &PosAccToSceneSize::xOffset);
}

void PosAccToSceneSize::Start() {
    Vector3 p = GetTransform()->LocalPosition();
    // With xOffset -1 a 16:9 screen gives x = 10.24 - 1 = 9.24; an axis whose flag is off keeps
    // its value.
    if (isXPos) p.x = ScreenBoundsManager::GetScreenHalfWidth() + xOffset;
    if (isYPos) p.y = ScreenBoundsManager::GetScreenHalfHeight() + yOffset;
    GetTransform()->SetLocalPosition(p);
}
