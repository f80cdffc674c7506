/*
 * Works out a clamped aspect factor and applies it to the scale recorded in Awake. isInOnEnable
 * picks the moment: on each activation, or once in Start.
 */
#include "interaction/ScreenScaler.h"

#include <algorithm>

#include "platform/core/Screen.h"

void ScreenScaler::Reflect(ClassBuilder<ScreenScaler>& t) {
    t.Field("targetSize", &ScreenScaler::targetSize)
        .Field("minScale", &ScreenScaler::minScale)
        .Field("maxScale", &ScreenScaler::maxScale)
        .Field("isInOnEnable", &ScreenScaler::isInOnEnable);
}

float ScreenScaler::AspectFactor(Vector2 targetSize, float minScale, float maxScale) {
    // A zero in targetSize never divides: zero height makes the target aspect 1, and zero width
    // makes the factor 1 before clamping.
    const float target = targetSize.y != 0 ? targetSize.x / targetSize.y : 1.f;
    const float f = target != 0 ? Screen::Aspect() / target : 1.f;
    return std::clamp(f, minScale, std::max(minScale, maxScale));
}

void ScreenScaler::Awake() {
    _createdScale = GetTransform()->LocalScale();
}

void ScreenScaler::OnEnable() {
    if (isInOnEnable) Apply();
}

void ScreenScaler::Start() {
    if (!isInOnEnable) Apply();
}

void ScreenScaler::Apply() {
    scaleFactor = AspectFactor(targetSize, minScale, maxScale);
    // Built from the recorded x alone, so the result is uniform: x = 2 and factor 0.75 give 1.5 on
    // each axis.
    const float s = _createdScale.x * scaleFactor;
    GetTransform()->SetLocalScale({s, s, s});
}
