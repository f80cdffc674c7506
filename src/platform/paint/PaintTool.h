#pragma once
#include <memory>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

enum class PaintToolType { Brush = 0, Eraser = 1 };

// Brush-tool options: with a pattern, a stamp's colour is the pattern texel (surface texture
// coordinates times `patternScale`, tiled) times the brush colour.
struct BrushToolSettings {
    bool usePattern = false;
    std::shared_ptr<const Image> patternTexture;
    Vector2 patternScale{1, 1};
};

struct PaintTool {
    PaintToolType type = PaintToolType::Brush;
    BrushToolSettings settings;
};

// Default: one stroke is one layer of paint, so overlapping stamps of a stroke do not build up.
// Additive: every stamp blends into the picture on its own.
enum class PaintMode { Default, Additive };
