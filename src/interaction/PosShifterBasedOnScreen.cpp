/*
 * Awake records the local position, and each OnEnable works out the shift afresh from that record,
 * the current local scale and the aspect factor shared with ScreenScaler.
 */
#include "interaction/PosShifterBasedOnScreen.h"

#include <algorithm>

#include "interaction/ScreenScaler.h"

void PosShifterBasedOnScreen::Reflect(ClassBuilder<PosShifterBasedOnScreen>& t) {
    t.Field("targetSize", &PosShifterBasedOnScreen::targetSize)
        .Field("minScale", &PosShifterBasedOnScreen::minScale)
        .Field("maxScale", &PosShifterBasedOnScreen::maxScale)
        .Field("shiftFactor", &PosShifterBasedOnScreen::shiftFactor)
        .Field("minShift", &PosShifterBasedOnScreen::minShift)
        .Field("maxShift", &PosShifterBasedOnScreen::maxShift)
        .Field("yShift", &PosShifterBasedOnScreen::yShift)
        .Field("xShift", &PosShifterBasedOnScreen::xShift);
}

void PosShifterBasedOnScreen::Awake() {
    _createdPosition = GetTransform()->LocalPosition();
}

void PosShifterBasedOnScreen::OnEnable() {
    scaleFactor = ScreenScaler::AspectFactor(targetSize, minScale, maxScale);
    // A 4:3 screen against 16:9 gives factor 0.75; with scale 1.5 the difference is 0.75, inside
    // 0.5 to 1, so y rises by 0.75 * 5 = 3.75. The difference is signed, so a scale below the
    // factor yields minShift. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp does not allow.
    const float shift =
        std::clamp(GetTransform()->LocalScale().x - scaleFactor, minShift, std::max(minShift, maxShift));
    Vector3 p = _createdPosition;
    if (yShift) p.y += shift * shiftFactor;
    if (xShift) p.x += shift * shiftFactor;
    GetTransform()->SetPosition(p);
}
