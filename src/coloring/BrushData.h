#pragma once
#include <memory>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

class Texture;

// The brush for the next stroke or fill; a value, copied when passed.
//
//   "CurrentBrushData": { "BrushColor": "#E63946", "BrushSize": 0.3, "UsePattern": false,
//     "PatternTexture": "art/coloring/stripes.png", "PatternScale": [4, 4], "UseGradient": true,
//     "GradientSize": 0.4, "GradientColor": "#FFFFFF80", "GradientBrushTexture": "art/coloring/soft.png" }
struct BrushData {
    Color BrushColor = Color::Black();
    float BrushSize = 0.1f;  // brush mode, in sprite units
    bool UsePattern = false;
    std::shared_ptr<Texture> PatternTexture;
    Vector2 PatternScale{1, 1};
    // Bucket mode: a second, capped stamp of another brush at the tap point every step.
    bool UseGradient = false;
    float GradientSize = 0;
    Color GradientColor = Color::White();
    std::shared_ptr<Texture> GradientBrushTexture;
};

template <>
struct FieldCodec<BrushData> {
    static bool Read(const Json& j, BrushData& out, LoadContext& ctx);
};
