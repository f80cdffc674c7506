/*
 * Stamps brush shapes into an RGBA picture, erases or fills it, and composes the masked picture
 * for display. DrawPoint turns brush, tool and position into a StampParams; Stamp then walks it
 * row by row, cutting each row by the shape, the disc already painted and the mask's runs before
 * blending. In Default mode a coverage buffer lasts for one stroke, until FinishPainting clears
 * it, so overlapping stamps don't pile up. _solid remembers the disc an opaque stamp left and must
 * be dropped or marked disturbed when other paint lands there. Painting has no effect before Init
 * or InitOnto.
 */
#include "platform/paint/PaintCanvas.h"

#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace {

// Keeps the exactly-full interior and the skipped disc on the safe side of float rounding.
constexpr float kSlack = 1e-3f;
constexpr float kSqrt2 = 1.41421356f;

// Exact round(v / 255) for 0 <= v <= 255 * 255.
inline int Div255(int v) {
    // Adding the high byte back corrects for dividing by 256 instead of 255. For v = 25600 (200 *
    // 128) it gives (25728 + 100) >> 8 = 100, and 25600 / 255 is 100.4.
    return (v + 128 + ((v + 128) >> 8)) >> 8;
}

inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Source-over of colour s at strength a (0..255) onto straight-alpha d.
inline void BlendOver(uint8_t* d, const uint8_t* s, int a) {
    if (a <= 0) return;
    if (a >= 255) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
        return;
    }
    const int da = d[3];
    if (da == 255) {
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(Div255(d[c] * (255 - a) + s[c] * a));
        return;
    }
    // The old pixel's remaining weight, scaled by 255. With da = 128 and a = 128, wd is 16256 and
    // outA is 128 + 64 = 192. The colours are weighted by opacity and divided by the new one
    // because the picture stores straight alpha.
    const int wd = da * (255 - a);
    const int outA = a + Div255(wd);
    const int den = outA * 255;
    for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * a * 255 + d[c] * wd + den / 2) / den);
    d[3] = static_cast<uint8_t>(outA);
}

// Through memcpy, so the byte buffer is never read as another type.
inline void FillPixels(uint8_t* dst, uint32_t pixel, int count) {
    for (int i = 0; i < count; ++i) std::memcpy(dst + static_cast<size_t>(i) * 4, &pixel, 4);
}

// Lowers alpha and leaves the colour bytes alone; strength 255 makes the pixel fully transparent.
inline void EraseBy(uint8_t* d, int a) {
    d[3] = static_cast<uint8_t>(Div255(d[3] * (255 - a)));
}

// Bilinear alpha at texel-centre coordinates, transparent beyond the edges.
int SampleAlpha(const Image& t, float u, float v) {
    // Between -1 and 0, and past the last texel centre, a sample still blends with transparent
    // neighbours, which gives the stamp soft borders. At u = -0.5 beside an opaque texel the
    // result is 128.
    if (u <= -1.f || v <= -1.f || u >= t.width || v >= t.height) return 0;
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - x0, fy = v - y0;
    auto at = [&](int x, int y) -> float {
        return (x < 0 || y < 0 || x >= t.width || y >= t.height) ? 0.f : t.At(x, y)[3];
    };
    const float lo = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float hi = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return static_cast<int>(lo + (hi - lo) * fy + 0.5f);
}

}  // namespace

// What one stamp needs, worked out once by DrawPoint and read-only in Stamp. Lengths are in
// surface pixels. A core of zero or less means no part of the shape is known to be full. The raw
// image pointers stay valid during the stamp because key shares ownership of the same images.
struct PaintCanvas::StampParams {
    Vector2 c;
    float r = 0;
    float extent = 0;  // no paint beyond this distance
    float core = -1;   // full shape coverage within this distance
    const Image* tex = nullptr;
    float cosT = 1, sinT = 0;
    uint8_t colour[4] = {0, 0, 0, 0};
    const Image* pattern = nullptr;
    Vector2 patternScale{1, 1};
    PaintToolType tool = PaintToolType::Brush;
    bool solidCapable = false;
    StampKey key;
};

void PaintCanvas::Init(const Image& source) {
    // The target has to be settled before Reset, which reads the size through Pic().
    _target = nullptr;
    _result = source;
    Reset();
}

void PaintCanvas::InitOnto(Image& target) {
    _result = Image();
    _target = &target;
    Reset();
}

// Forgets what was derived from the previous picture: coverage, the remembered disc, the open
// stroke and the history count. Mask, brush, tool and mode carry over, which is why the mask's
// size is checked again here.
void PaintCanvas::Reset() {
    const Image& pic = Pic();
    _initialized = true;
    _historyCount = 0;
    _strokeCover.clear();
    _strokeCover.shrink_to_fit();
    _coverRect = {};
    _strokeRect = {};
    _strokeOpen = false;
    _strokeSkipped.reset();
    _solid.reset();
    _dirty = PixelRect::FromSize(pic.width, pic.height);
    if (!MaskFits())
        LogSink::Error("paint surface: mask is " + std::to_string(_mask->Width()) + "x" +
                       std::to_string(_mask->Height()) + " but the surface is " + std::to_string(pic.width) +
                       "x" + std::to_string(pic.height) + "; nothing will paint or show");
}

PixelRect PaintCanvas::PaintableRect() const {
    const PixelRect all = PixelRect::FromSize(Pic().width, Pic().height);
    return _mask ? all.Intersect(_mask->Bounds()) : all;
}

void PaintCanvas::SetMask(std::shared_ptr<const MaskShape> mask) {
    _mask = std::move(mask);
    // The remembered disc was painted through the old mask, so pixels the new mask reveals inside
    // it may not hold the paint.
    _solid.reset();
    _dirty = PixelRect::FromSize(Pic().width, Pic().height);
    // Before initialization there is no surface size to compare with; Reset makes this check
    // later.
    if (_initialized && !MaskFits())
        LogSink::Error("paint surface: mask is " + std::to_string(_mask->Width()) + "x" +
                       std::to_string(_mask->Height()) + " but the surface is " +
                       std::to_string(Pic().width) + "x" + std::to_string(Pic().height) +
                       "; nothing will paint or show");
}

bool PaintCanvas::MaskFits() const {
    return !_mask || (_mask->Width() == Pic().width && _mask->Height() == Pic().height);
}

// Returns the share of the stamp radius within which the texture's sampled alpha is sure to be
// full, by finding the non-opaque texel nearest the centre. The scan runs once per texture and is
// cached by pointer, so a texture's pixels must not change in place after use. A fully opaque 64 x
// 64 texture gives 1 - 1.414 / 32, about 0.956, because samples near its border blend with the
// transparent outside.
float PaintCanvas::CoreFraction(const std::shared_ptr<const Image>& texture) {
    if (texture == _coreTexture) return _coreFraction;
    const Image& t = *texture;
    const float hw = t.width / 2.f, hh = t.height / 2.f;
    // A bilinear sample reaches one texel each way, so a texel short of full alpha spoils every
    // point within about 1.41 texels of it.
    const float margin = kSqrt2 / std::min(hw, hh);
    float f = 1.f - margin;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            if (t.At(x, y)[3] == 255) continue;
            // Maps the texel centre to -1..1 on both axes, the frame in which the stamp's radius
            // is 1. For a width of 4, x = 0 maps to -0.75.
            const float nx = (x + 0.5f - hw) / hw, ny = (y + 0.5f - hh) / hh;
            f = std::min(f, std::sqrt(nx * nx + ny * ny) - margin);
        }
    _coreTexture = texture;
    _coreFraction = std::max(f, 0.f);
    return _coreFraction;
}

// Tells whether each alpha byte of the pattern is 255, stopping at the first that is not. Like
// CoreFraction, it caches the answer for the last pointer seen.
bool PaintCanvas::PatternOpaque(const std::shared_ptr<const Image>& pattern) {
    if (pattern == _opaquePattern) return _patternOpaque;
    bool opaque = true;
    for (size_t i = 3; i < pattern->pixels.size() && opaque; i += 4) opaque = pattern->pixels[i] == 255;
    _opaquePattern = pattern;
    _patternOpaque = opaque;
    return opaque;
}

void PaintCanvas::DrawPoint(Vector2 position, float pressure) {
    if (!_initialized || Pic().Empty() || !MaskFits()) return;
    const float r = _brush.size * _pixelsPerUnit * pressure;
    // Written as !(r > 0) so that a NaN radius is rejected together with zero and negative ones.
    // Non-finite values would otherwise reach the float to int conversions in Stamp.
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(position.x) || !std::isfinite(position.y)) return;

    StampParams p;
    p.c = position;
    p.r = r;
    if (_brush.texture && !_brush.texture->Empty()) {
        p.tex = _brush.texture.get();
        const float f = CoreFraction(_brush.texture);
        p.core = f > 0 ? f * r : -1.f;
        // A turned square reaches r * sqrt(2) at its corners, and bilinear filtering spills about
        // a texel further; the last pixel is spare. With r = 10 and a 32 x 32 texture this is
        // about 16.03.
        p.extent = r * kSqrt2 * (1.f + 2.f / std::min(p.tex->width, p.tex->height)) + 1.f;
        p.cosT = std::cos(_brush.rotation * Mathf::Deg2Rad);
        p.sinT = std::sin(_brush.rotation * Mathf::Deg2Rad);
        p.key.texture = _brush.texture;
    } else {
        // The round tip fades over one pixel centred on the radius: with r = 10 it is full up to
        // 9.5 and gone at 10.5. A radius of half a pixel or less has no full interior.
        p.core = r - 0.5f;
        p.extent = r + 0.5f;
    }
    const Color& c = _brush.color;
    p.colour[0] = ToByte(c.r), p.colour[1] = ToByte(c.g), p.colour[2] = ToByte(c.b),
    p.colour[3] = ToByte(c.a);
    p.tool = _tool.type;
    const BrushToolSettings& s = _tool.settings;
    if (p.tool == PaintToolType::Brush && s.usePattern && s.patternTexture && !s.patternTexture->Empty()) {
        p.pattern = s.patternTexture.get();
        p.patternScale = s.patternScale;
        p.key.pattern = s.patternTexture;
        p.key.patternScale = s.patternScale;
    }
    // True when the stamp leaves a disc that repeating it would not change. A translucent colour
    // or pattern would add paint again, so such stamps never become a remembered disc.
    p.solidCapable = p.core > 0 && p.colour[3] == 255 && (!p.pattern || PatternOpaque(s.patternTexture));
    std::memcpy(&p.key.color, p.colour, 4);
    p.key.tool = p.tool;

    if (_mode == PaintMode::Default) {
        // The buffer spans just the paintable rectangle and is rebuilt, zeroed, when that
        // rectangle changes. Otherwise it is reused from stamp to stroke, since FinishPainting
        // leaves it at zero.
        if (const PixelRect clip = PaintableRect(); clip != _coverRect || _strokeCover.empty()) {
            _coverRect = clip;
            _strokeCover.assign(static_cast<size_t>(clip.Width()) * clip.Height(), 0);
        }
        // Marking waits until the stroke really gets another stamp. When the stroke ends after the
        // skipping stamp, that work is never done.
        if (_strokeSkipped) MarkRingCovered(*_strokeSkipped);
        _strokeSkipped.reset();
    }
    _strokeOpen = true;
    Stamp(p);
}

// Paints one stamp by reducing each row to closed pixel intervals. The row's chord of the extent
// circle is cut by the mask's runs, then by the part that may be skipped, then into edge and full
// parts, so that the costly shape sampling runs only on edges. Afterwards it updates the dirty and
// stroke rectangles and decides what disc to remember.
void PaintCanvas::Stamp(const StampParams& p) {
    const int w = Pic().width;
    PixelRect clip = PixelRect::FromSize(w, Pic().height);
    if (_mask) clip = clip.Intersect(_mask->Bounds());
    const PixelRect box = clip.Intersect({static_cast<int>(std::ceil(p.c.x - p.extent)),
                                          static_cast<int>(std::ceil(p.c.y - p.extent)),
                                          static_cast<int>(std::floor(p.c.x + p.extent)) + 1,
                                          static_cast<int>(std::floor(p.c.y + p.extent)) + 1});
    if (box.Empty()) return;

    const bool skipping =
        p.solidCapable && _solid && _solid->key == p.key && _solid->centre == p.c && p.core >= _solid->radius;
    // The new core reaches at least as far as the old disc, so this stamp would repaint that disc
    // with the same colour. The skipped ring is narrowed on both sides, because visiting a pixel
    // twice is harmless while missing one leaves a hole.
    const float skipOuter = skipping ? _solid->radius - kSlack : -1.f;
    const float skipInner = skipping && _solid->disturbed > 0 ? _solid->disturbed + kSlack : -1.f;

    const bool defaultMode = _mode == PaintMode::Default;
    const int cx0 = _coverRect.xMin;
    // The eraser is excluded because it changes alpha alone and must not overwrite the pixel with
    // the brush colour.
    const bool fastInterior = !p.pattern && p.colour[3] == 255 && p.tool == PaintToolType::Brush;
    uint32_t solidPixel;
    const uint8_t opaque[4] = {p.colour[0], p.colour[1], p.colour[2], 255};
    std::memcpy(&solidPixel, opaque, 4);
    const float inv2r = 1.f / (2.f * p.r);

    auto shapeAt = [&](int x, int y) -> int {
        const float dx = x - p.c.x, dy = y - p.c.y;
        if (!p.tex) {
            // Coverage falls linearly with distance: for r = 10, a pixel 10 away gets 0.5 and so
            // 128.
            const float cov = p.r + 0.5f - std::sqrt(dx * dx + dy * dy);
            return cov >= 1.f ? 255 : cov <= 0.f ? 0 : static_cast<int>(cov * 255.f + 0.5f);
        }
        // Turns the offset back by the brush rotation, into the texture's own axes, before scaling
        // it to texels.
        const float qx = p.cosT * dx + p.sinT * dy, qy = -p.sinT * dx + p.cosT * dy;
        return SampleAlpha(*p.tex, (qx * inv2r + 0.5f) * p.tex->width - 0.5f,
                           (qy * inv2r + 0.5f) * p.tex->height - 0.5f);
    };

    // Paints x0..x1 of row y; `full` means the shape covers them completely.
    auto paint = [&](int y, int x0, int x1, int maskAlpha, bool full) {
        if (x0 > x1) return;
        _touched += static_cast<uint64_t>(x1 - x0 + 1);
        uint8_t* row = Pic().At(0, y);
        uint8_t* cover = defaultMode ? CoverRow(y) : nullptr;
        if (full && fastInterior && maskAlpha == 255) {
            FillPixels(row + static_cast<size_t>(x0) * 4, solidPixel, x1 - x0 + 1);
            if (cover) std::memset(cover + (x0 - cx0), 255, static_cast<size_t>(x1 - x0 + 1));
            return;
        }
        const Image* pat = p.pattern;
        int py = 0;
        if (pat) {
            // The pattern repeats patternScale.y times over the surface height, anchored to the
            // surface and not to the stamp. With height 100, scale 2 and y = 75, v is 1.51, and
            // its fraction picks row 4 of an 8-row pattern. The min guards against rounding up to
            // the pattern's height.
            const float v = (y + 0.5f) / Pic().height * p.patternScale.y;
            py = std::min(pat->height - 1, static_cast<int>((v - std::floor(v)) * pat->height));
        }
        for (int x = x0; x <= x1; ++x) {
            int a = full ? 255 : shapeAt(x, y);
            if (a == 0) continue;
            uint8_t col[4] = {p.colour[0], p.colour[1], p.colour[2], p.colour[3]};
            if (pat) {
                const float u = (x + 0.5f) / w * p.patternScale.x;
                const int px = std::min(pat->width - 1, static_cast<int>((u - std::floor(u)) * pat->width));
                const uint8_t* t = pat->At(px, py);
                for (int k = 0; k < 4; ++k) col[k] = static_cast<uint8_t>(Div255(t[k] * col[k]));
            }
            a = Div255(a * col[3]);
            if (maskAlpha < 255) a = Div255(a * maskAlpha);
            if (cover) {
                const int old = cover[x - cx0];
                // Within a stroke a pixel takes the strongest stamp, not the sum, so weaker or
                // equal paint changes nothing. This also keeps old below 255 in the division that
                // follows.
                if (a <= old) continue;
                cover[x - cx0] = static_cast<uint8_t>(a);
                // Blends just enough to raise the stroke's earlier coverage to the new one. From
                // old = 100 to a = 200 the strength is (100 * 255 + 77) / 155 = 165, and 165 laid
                // over 100 comes to 200.
                a = a >= 255 ? 255 : ((a - old) * 255 + (255 - old) / 2) / (255 - old);
            }
            uint8_t* d = row + static_cast<size_t>(x) * 4;
            if (p.tool == PaintToolType::Eraser)
                EraseBy(d, a);
            else
                BlendOver(d, col, a);
        }
    };

    // Splits a piece of row y into its edge and fully covered parts.
    auto shapePiece = [&](int y, int x0, int x1, int maskAlpha, int ia, int ib) {
        if (x0 > x1) return;
        if (ia > ib) return paint(y, x0, x1, maskAlpha, false);
        // The min and max may produce reversed intervals when the piece lies wholly on one side of
        // the core; paint ignores those.
        paint(y, x0, std::min(x1, ia - 1), maskAlpha, false);
        paint(y, std::max(x0, ia), std::min(x1, ib), maskAlpha, true);
        paint(y, std::max(x0, ib + 1), x1, maskAlpha, false);
    };

    const float e2 = p.extent * p.extent;
    for (int y = box.yMin; y < box.yMax; ++y) {
        const float dy = y - p.c.y;
        const float h = e2 - dy * dy;
        if (h < 0) continue;
        const float dx = std::sqrt(h);
        const int xa = std::max(box.xMin, static_cast<int>(std::ceil(p.c.x - dx)));
        const int xb = std::min(box.xMax - 1, static_cast<int>(std::floor(p.c.x + dx)));
        if (xa > xb) continue;
        // An interval whose start exceeds its end is empty; the tests on ia, sa and ua rely on
        // that.
        int ia = 1, ib = 0;
        if (p.core > 0 && std::fabs(dy) < p.core) {
            const float cdx = std::sqrt(p.core * p.core - dy * dy) - kSlack;
            if (cdx >= 0)
                ia = static_cast<int>(std::ceil(p.c.x - cdx)), ib = static_cast<int>(std::floor(p.c.x + cdx));
        }
        // Pixels [sa, sb] already hold this paint, except [ua, ub] (widened) that others touched.
        int sa = 1, sb = 0, ua = 1, ub = 0;
        if (skipping && std::fabs(dy) < skipOuter) {
            const float sdx = std::sqrt(skipOuter * skipOuter - dy * dy);
            sa = static_cast<int>(std::ceil(p.c.x - sdx)), sb = static_cast<int>(std::floor(p.c.x + sdx));
            if (skipInner > 0 && std::fabs(dy) < skipInner) {
                const float udx = std::sqrt(skipInner * skipInner - dy * dy);
                // Rounded outwards, unlike sa and sb, so that a pixel partly touched by other
                // paint is redone.
                ua = static_cast<int>(std::floor(p.c.x - udx)), ub = static_cast<int>(std::ceil(p.c.x + udx));
            }
        }
        auto piece = [&](int lo, int hi, int maskAlpha) {
            if (lo > hi) return;
            // Under a partly transparent mask the pixels never took the full paint, so they do not
            // hold what the skip assumes and are visited again.
            if (maskAlpha != 255 || sa > sb) return shapePiece(y, lo, hi, maskAlpha, ia, ib);
            shapePiece(y, lo, std::min(hi, sa - 1), maskAlpha, ia, ib);
            // Redoes the disturbed middle, held inside both the piece and the skipped interval so
            // that it does not overlap the parts on either side.
            if (ua <= ub) shapePiece(y, std::max({lo, ua, sa}), std::min({hi, ub, sb}), maskAlpha, ia, ib);
            shapePiece(y, std::max(lo, sb + 1), hi, maskAlpha, ia, ib);
        };
        if (!_mask) {
            piece(xa, xb, 255);
            continue;
        }
        const auto spans = _mask->Row(y);
        // Starts at the first run that ends beyond xa, so runs left of the stamp cost a binary
        // search and not a walk.
        auto it = std::upper_bound(spans.begin(), spans.end(), xa,
                                   [](int v, const MaskSpan& s) { return v < s.x1; });
        for (; it != spans.end() && it->x0 <= xb; ++it)
            piece(std::max(xa, it->x0), std::min(xb, it->x1 - 1), it->alpha);
    }

    Touch(box);
    _strokeRect = _strokeRect.Union(box);
    if (skipping) {
        if (defaultMode) _strokeSkipped = SkippedRing{p.c, skipInner, skipOuter};
        // The disturbed middle has just been repainted, so the disc starts again undisturbed with
        // the new, larger or equal radius.
        _solid = SolidDisc{p.c, p.core, 0, p.key};
    } else if (_solid && _solid->centre == p.c &&
               !(p.solidCapable && (p.key == _solid->key || p.core >= _solid->radius))) {
        // Other paint on the same centre spoils just the inner part, so the disc is kept. If a
        // disc of radius 50 gets a stamp of another colour with extent 20.5, the next stamp in the
        // first colour redoes the middle up to 20.5 and whatever lies beyond 50.
        _solid->disturbed = std::max(_solid->disturbed, p.extent);
    } else if (p.solidCapable) {
        _solid = SolidDisc{p.c, p.core, 0, p.key};
    } else {
        // A stamp elsewhere that leaves no solid disc may have crossed the old one at any point,
        // so nothing can be skipped any more.
        _solid.reset();
    }
}

// Sets the coverage to 255 for the pixels Stamp passed over, so that later stamps of the same
// stroke add nothing there. The interval rounding must match Stamp's, or pixels would be marked
// that were painted with less, or skipped ones left unmarked.
void PaintCanvas::MarkRingCovered(const SkippedRing& ring) {
    // Every pixel of the ring already holds the stamp's paint, so counting it as fully covered
    // is what stamping it would have done.
    const int w = Pic().width;
    PixelRect clip = PixelRect::FromSize(w, Pic().height);
    if (_mask) clip = clip.Intersect(_mask->Bounds());
    for (int y = std::max(clip.yMin, static_cast<int>(std::floor(ring.centre.y - ring.outer)));
         y < std::min(clip.yMax, static_cast<int>(std::ceil(ring.centre.y + ring.outer)) + 1); ++y) {
        const float dy = y - ring.centre.y;
        if (std::fabs(dy) >= ring.outer) continue;
        const float sdx = std::sqrt(ring.outer * ring.outer - dy * dy);
        const int sa = std::max(clip.xMin, static_cast<int>(std::ceil(ring.centre.x - sdx)));
        const int sb = std::min(clip.xMax - 1, static_cast<int>(std::floor(ring.centre.x + sdx)));
        int ua = 1, ub = 0;
        if (ring.inner > 0 && std::fabs(dy) < ring.inner) {
            const float udx = std::sqrt(ring.inner * ring.inner - dy * dy);
            ua = static_cast<int>(std::floor(ring.centre.x - udx)),
            ub = static_cast<int>(std::ceil(ring.centre.x + udx));
        }
        uint8_t* cover = CoverRow(y);
        const int cx0 = _coverRect.xMin;
        auto mark = [&](int lo, int hi) {
            if (!_mask) {
                if (lo <= hi) std::memset(cover + (lo - cx0), 255, static_cast<size_t>(hi - lo + 1));
                return;
            }
            for (const MaskSpan& s : _mask->Row(y)) {
                const int a = std::max(lo, s.x0), b = std::min(hi, s.x1 - 1);
                // Stamp skips nothing under partly transparent runs, so their coverage was already
                // recorded while painting.
                if (s.alpha == 255 && a <= b)
                    std::memset(cover + (a - cx0), 255, static_cast<size_t>(b - a + 1));
            }
        };
        if (ua > ub) {
            mark(sa, sb);
        } else {
            mark(sa, std::min(sb, ua - 1));
            mark(std::max(sa, ub + 1), sb);
        }
    }
}

// Does nothing without an open stroke, so repeated calls don't inflate the history count. _solid
// survives, because the picture still holds that paint and a later stroke can skip it too.
void PaintCanvas::FinishPainting() {
    if (!_strokeOpen) return;
    // Clears just the area the stroke touched and keeps the buffer allocated for the next stroke.
    if (const PixelRect r = _strokeRect.Intersect(_coverRect); !_strokeCover.empty() && !r.Empty()) {
        for (int y = r.yMin; y < r.yMax; ++y)
            std::memset(CoverRow(y) + (r.xMin - _coverRect.xMin), 0, static_cast<size_t>(r.Width()));
    }
    _strokeRect = {};
    _strokeOpen = false;
    _strokeSkipped.reset();
    if (_historyEnabled) ++_historyCount;
}

void PaintCanvas::FillAll(Color color) {
    if (!_initialized || Pic().Empty() || !MaskFits()) return;
    // Closes a pending stroke first, so that it and the fill count as two history entries and no
    // coverage is left over.
    FinishPainting();
    const int w = Pic().width;
    PixelRect clip = PixelRect::FromSize(w, Pic().height);
    if (_mask) clip = clip.Intersect(_mask->Bounds());
    const uint8_t col[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const bool erase = _tool.type == PaintToolType::Eraser;
    uint32_t solidPixel;
    const uint8_t opaque[4] = {col[0], col[1], col[2], 255};
    std::memcpy(&solidPixel, opaque, 4);
    // Here x1 is exclusive, as in MaskSpan, whereas the intervals in Stamp include their last
    // pixel.
    auto fill = [&](int y, int x0, int x1, int maskAlpha) {
        _touched += static_cast<uint64_t>(x1 - x0);
        uint8_t* row = Pic().At(0, y);
        const int a = Div255(col[3] * maskAlpha);
        if (a == 255 && !erase) {
            FillPixels(row + static_cast<size_t>(x0) * 4, solidPixel, x1 - x0);
            return;
        }
        for (int x = x0; x < x1; ++x) {
            if (erase)
                EraseBy(row + x * 4, a);
            else
                BlendOver(row + x * 4, col, a);
        }
    };
    for (int y = clip.yMin; y < clip.yMax; ++y) {
        if (!_mask) {
            fill(y, clip.xMin, clip.xMax, 255);
            continue;
        }
        for (const MaskSpan& s : _mask->Row(y)) fill(y, s.x0, s.x1, s.alpha);
    }
    // The fill may have overwritten the remembered disc with other paint.
    _solid.reset();
    Touch(clip);
    if (_historyEnabled) ++_historyCount;
}

// Writes only the part of the output inside rect, so a caller that refreshes piece by piece has to
// keep the same image between calls. When the output's size differs it is replaced, and the pixels
// outside rect are then not composed.
void PaintCanvas::ComposeDisplay(const PixelRect& rect, Image& out) const {
    const int w = Pic().width, h = Pic().height;
    if (out.width != w || out.height != h) out = Image(w, h, 0);
    const PixelRect r = rect.Intersect(PixelRect::FromSize(w, h));
    const bool hideAll = !MaskFits();
    for (int y = r.yMin; y < r.yMax; ++y) {
        uint8_t* dst = out.At(r.xMin, y);
        const uint8_t* src = Pic().At(r.xMin, y);
        const size_t n = static_cast<size_t>(r.Width()) * 4;
        if (!_mask && !hideAll) {
            std::memcpy(dst, src, n);
            continue;
        }
        // Clears the row first, since the mask's runs leave out the transparent gaps between them.
        std::memset(dst, 0, n);
        if (hideAll) continue;
        for (const MaskSpan& s : _mask->Row(y)) {
            const int a = std::max(s.x0, r.xMin), b = std::min(s.x1, r.xMax);
            if (a >= b) continue;
            uint8_t* d = out.At(a, y);
            std::memcpy(d, Pic().At(a, y), static_cast<size_t>(b - a) * 4);
            if (s.alpha == 255) continue;
            // Scales alpha alone, as the colour is not premultiplied: alpha 200 under a mask of
            // 128 shows as 100.
            for (int x = a; x < b; ++x, d += 4) d[3] = static_cast<uint8_t>(Div255(d[3] * s.alpha));
        }
    }
}
