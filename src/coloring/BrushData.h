#pragma once
#include <memory>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

// The brush for the next stroke or fill; a value, copied when passed.
struct BrushData {
    Color BrushColor = Color::Black();
    float BrushSize = 0.1f;  // brush mode, in sprite units
    bool UsePattern = false;
    std::shared_ptr<const Image> PatternTexture;
    Vector2 PatternScale{1, 1};
    // Bucket mode: a second, capped stamp of another brush at the tap point every step.
    bool UseGradient = false;
    float GradientSize = 0;
    Color GradientColor = Color::White();
    std::shared_ptr<const Image> GradientBrushTexture;
};
