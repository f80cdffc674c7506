#pragma once
#include "coloring/BrushData.h"
#include "coloring/MaskData.h"
#include "platform/paint/PaintCanvas.h"

// Sizes of one bucket fill, in sprite units: the disc grows from a speck to `target` (far enough
// from the tap to cover the region's box) and stops at `padded`.
struct BucketFillSizes {
    float target = 0;
    float padded = 0;
    float duration = 0;  // seconds from speck to target
};

// The growing disc of one bucket fill: one stamp per frame at the tap, clipped by the surface's
// mask to the region. The brush is a copy taken when the fill starts, so a later tap that
// changes the brush cannot recolour a fill already running.
class BucketFill {
public:
    static constexpr float kStartSize = 0.0141844f;

    // With `useSpeed`, the duration is padded / fillSpeed, written back to `fillDuration`.
    static BucketFillSizes Plan(const MaskData& region, Vector2Int tap, float pixelsPerUnit, bool useSpeed,
                                float fillSpeed, float& fillDuration);

    BucketFill(Vector2Int tap, BucketFillSizes sizes, const BrushData& brush);

    bool Growing() const { return _size < _sizes.padded; }
    // One frame's growth and stamp (plus the gradient stamp when asked for and no pattern is
    // on). A duration that is not positive finishes in this one step rather than never.
    void Step(PaintCanvas& surface, float frameTime);

    float Size() const { return _size; }
    const BucketFillSizes& Sizes() const { return _sizes; }
    const BrushData& Brush() const { return _brush; }

private:
    Vector2 _at;
    BucketFillSizes _sizes;
    BrushData _brush;
    float _size = kStartSize;
};
