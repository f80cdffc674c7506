/*
 * Works out how many screen pixels one canvas unit covers, from a fixed factor or from the
 * screen's ratio to the reference resolution; factors and sizes of zero or below give 1.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/core/ClassDB.h"

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // The smaller ratio leaves the canvas at least as large as the reference on both axes;
        // Shrink's larger ratio leaves it at most that.
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // With ratios 2 and 0.5 and m = 0.5, the logs 1 and -1 meet at 0, giving 1; a plain
            // average would give 1.25.
            return std::exp2(Mathf::Lerp(std::log2(rw), std::log2(rh), m));
        }
    }
}

void CanvasScaler::Reflect(ClassBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}
