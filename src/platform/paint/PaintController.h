#pragma once
#include "platform/core/Math.h"

// The painting package's global settings. With shared settings on, finger strokes on any surface
// use the shared brush colour and size instead of the surface's own brush.
struct PaintController {
    bool UseSharedSettings = false;
    Color SharedBrushColor = Color::Black();
    float SharedBrushSize = 0.1f;

    static PaintController& Instance();
    // Back to the defaults (a new scene, a test).
    static void Reset() { Instance() = PaintController{}; }
};
