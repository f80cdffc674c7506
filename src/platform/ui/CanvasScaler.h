#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

template <class T>
class ClassBuilder;

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENUM_NAMES(ScaleMode, {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
           {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize})
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
ENUM_NAMES(ScreenMatchMode, {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
           {"Expand", ScreenMatchMode::Expand}, {"Shrink", ScreenMatchMode::Shrink})

// How big one canvas unit is on the screen. Scaling with the screen size keeps a layout made for
// the reference resolution: `matchWidthOrHeight` 0 keeps the reference width, 1 the reference
// height, values between blend the two (in log space, so 0.5 treats both ratios alike).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    float ScaleFactorFor(Vector2 screen) const;

    static void Reflect(ClassBuilder<CanvasScaler>& t);
};
