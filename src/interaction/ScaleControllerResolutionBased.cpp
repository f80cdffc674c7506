/*
 * Sets a uniform local scale once, in Start; the object's earlier scale is replaced, not
 * multiplied.
 */
#include "interaction/ScaleControllerResolutionBased.h"

#include <algorithm>

#include "platform/core/Screen.h"

void ScaleControllerResolutionBased::Reflect(ClassBuilder<ScaleControllerResolutionBased>& t) {
    t.Field("minScale", &ScaleControllerResolutionBased::minScale)
        .Field("maxScale", &ScaleControllerResolutionBased::maxScale);
}

float ScaleControllerResolutionBased::FactorFor(float aspect, float minScale, float maxScale) {
    // A 4:3 screen gives about 1.33, which the default limits cut to 1.2. An aspect of zero or
    // less takes maxScale instead of dividing.
    const float f = aspect > 0 ? 1.7777778f / aspect : maxScale;
    return std::clamp(f, minScale, std::max(minScale, maxScale));
}

void ScaleControllerResolutionBased::Start() {
    const float f = FactorFor(Screen::Aspect(), minScale, maxScale);
    GetTransform()->SetLocalScale({f, f, f});
}
