/*
 * Plans how large a fill's disc must grow, then enlarges it frame by frame, stamping it at the tap
 * until it reaches the padded size.
 */
#include "coloring/BucketFill.h"

#include <cmath>
#include <cstdlib>

#include "platform/paint/TexturePixels.h"

BucketFillSizes BucketFill::Plan(const MaskData& region, Vector2Int tap, float pixelsPerUnit, bool useSpeed,
                                 float fillSpeed, float& fillDuration) {
    const int w = std::abs(region.TopRight.x - region.BottomLeft.x);
    const int h = std::abs(region.TopRight.y - region.BottomLeft.y);
    const int cx = region.BottomLeft.x + w / 2, cy = region.BottomLeft.y + h / 2;
    // A 200 by 100 box tapped at its corner gives max(200 + 100, 100 + 50) = 300 pixels; at 100
    // pixels per unit, target is 4.242 and padded 4.742.
    const int extent = std::max(w + std::abs(tap.x - cx), h + std::abs(tap.y - cy));
    BucketFillSizes s;
    s.target = extent / (pixelsPerUnit > 0 ? pixelsPerUnit : 100.f) * 1.414f;
    s.padded = s.target + 0.5f;
    // A fillSpeed of zero makes this infinite, which Step handles by finishing at once.
    if (useSpeed) fillDuration = s.padded / fillSpeed;
    s.duration = fillDuration;
    return s;
}

BucketFill::BucketFill(Vector2Int tap, BucketFillSizes sizes, const BrushData& brush)
    : _at{float(tap.x), float(tap.y)}, _sizes(sizes), _brush(brush) {}

void BucketFill::Step(PaintCanvas& surface, float frameTime) {
    if (!Growing()) return;
    if (_sizes.duration > 0 && std::isfinite(_sizes.duration))
        _size += _sizes.target * frameTime / _sizes.duration;
    else
        _size = _sizes.padded;
    PaintBrush& b = surface.Brush();
    b.size = _size;
    surface.DrawPoint(_at, 1.f);
    surface.FinishPainting();
    if (_brush.UsePattern || !_brush.UseGradient) return;
    // The canvas has a single brush. The gradient stamp borrows it and puts it back, so the next
    // disc has the fill's own texture and colour.
    const auto remembered = b.texture;
    b.size = std::min(_size, _brush.GradientSize);
    b.texture = TexturePixels(_brush.GradientBrushTexture);
    b.color = _brush.GradientColor;
    surface.DrawPoint(_at, 1.f);
    surface.FinishPainting();
    b.texture = remembered;
    b.color = _brush.BrushColor;
    b.size = _size;
}
