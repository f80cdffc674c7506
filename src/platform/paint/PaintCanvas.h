#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/paint/MaskShape.h"
#include "platform/paint/PaintBrush.h"
#include "platform/paint/PaintTool.h"
#include "platform/paint/PixelRect.h"

// The CPU side of one painting surface: the result picture, the brush and tool that stamp into
// it, an optional alpha mask that confines both painting and display, and the rectangle that
// changed since the last upload. Positions are in the surface's pixels with pixel (x, y) centred
// on (x, y); row 0 is the bottom row.
class PaintCanvas {
public:
    // Starts over from `source` (the sprite's pixels): drops the pending stroke and history.
    void Init(const Image& source);
    // Starts over painting straight into `target`, which the caller owns and keeps alive and
    // unresized while this canvas paints: no copy of the picture is made, so a short-lived
    // painter (a bucket fill) costs only its stroke coverage, one byte per pixel of the mask's
    // bounds.
    void InitOnto(Image& target);
    bool IsInitialized() const { return _initialized; }
    int Width() const { return Pic().width; }
    int Height() const { return Pic().height; }

    // Converts brush sizes (sprite units) into pixels.
    void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0 ? ppu : 100.f; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }

    // No mask paints and shows everywhere. A mask of another size than the surface is rejected
    // and logged (build it with MaskShape::FromImage for the surface's size).
    void SetMask(std::shared_ptr<const MaskShape> mask);
    const MaskShape* Mask() const { return _mask.get(); }

    PaintBrush& Brush() { return _brush; }
    const PaintBrush& Brush() const { return _brush; }
    PaintTool& Tool() { return _tool; }
    const PaintTool& Tool() const { return _tool; }
    PaintMode Mode() const { return _mode; }
    void SetMode(PaintMode mode) { _mode = mode; }

    // One stamp of the current brush and tool; part of the open stroke until FinishPainting.
    void DrawPoint(Vector2 position, float pressure = 1.f);
    // Commits the open stroke (and records it in the history while that is on).
    void FinishPainting();
    // The current tool over the whole surface, as one committed stroke; the mask still applies.
    void FillAll(Color color);

    void SetHistoryEnabled(bool on) { _historyEnabled = on; }
    bool HistoryEnabled() const { return _historyEnabled; }
    // Strokes committed while the history was on. Nothing here offers undo.
    int HistoryCount() const { return _historyCount; }

    const Image& Result() const { return Pic(); }
    // Bytes this canvas holds: its own picture (none when painting onto another) and the open
    // stroke's coverage, which spans only the pixels the mask lets through.
    size_t MemoryBytes() const { return _result.pixels.capacity() + _strokeCover.capacity(); }

    // What the surface shows over [rect]: the result, with its alpha scaled by the mask.
    void ComposeDisplay(const PixelRect& rect, Image& out) const;
    // Pixels whose shown value may have changed since ClearDirty (result or mask).
    const PixelRect& DirtyRect() const { return _dirty; }
    void ClearDirty() { _dirty = {}; }

    // Pixels a stamp or fill actually visited; for tests and benchmarks of the clipping.
    uint64_t TouchedPixels() const { return _touched; }

private:
    // Held by shared pointer so that a freed texture's address cannot pass for the old one.
    struct StampKey {
        uint32_t color = 0;
        std::shared_ptr<const Image> texture;
        std::shared_ptr<const Image> pattern;
        Vector2 patternScale{1, 1};
        PaintToolType tool = PaintToolType::Brush;
        bool operator==(const StampKey&) const = default;
    };
    // Pixels of the open stroke that a stamp skipped because they were already full; Default
    // mode must count them as fully covered if the stroke goes on.
    struct SkippedRing {
        Vector2 centre;
        float inner = 0, outer = 0;
    };
    // A disc around the last stamp's centre that holds exactly that stamp's paint. A later stamp
    // with the same paint and centre leaves it unchanged, so it need not visit it again; only
    // the ring that stamps of other paint may have touched since must be redone.
    struct SolidDisc {
        Vector2 centre;
        float radius = -1;
        float disturbed = 0;
        StampKey key;
    };
    struct StampParams;

    void Stamp(const StampParams& p);
    void MarkRingCovered(const SkippedRing& ring);
    bool MaskFits() const;
    float CoreFraction(const std::shared_ptr<const Image>& texture);
    bool PatternOpaque(const std::shared_ptr<const Image>& pattern);
    void Touch(const PixelRect& r) { _dirty = _dirty.Union(r); }
    Image& Pic() { return _target ? *_target : _result; }
    const Image& Pic() const { return _target ? *_target : _result; }
    // The pixels a stamp may change: the surface, cut to the mask's bounds.
    PixelRect PaintableRect() const;
    uint8_t* CoverRow(int y) {
        return _strokeCover.data() + static_cast<size_t>(y - _coverRect.yMin) * _coverRect.Width();
    }
    void Reset();

    Image _result;
    Image* _target = nullptr;  // painted instead of _result when set
    bool _initialized = false;
    float _pixelsPerUnit = 100.f;
    std::shared_ptr<const MaskShape> _mask;
    PaintBrush _brush;
    PaintTool _tool;
    PaintMode _mode = PaintMode::Default;
    bool _historyEnabled = true;
    int _historyCount = 0;
    PixelRect _dirty;
    uint64_t _touched = 0;

    // Default mode: the most paint each pixel of _coverRect has taken in the open stroke.
    std::vector<uint8_t> _strokeCover;
    PixelRect _coverRect;
    PixelRect _strokeRect;
    bool _strokeOpen = false;

    std::optional<SolidDisc> _solid;
    std::optional<SkippedRing> _strokeSkipped;
    std::shared_ptr<const Image> _coreTexture;
    float _coreFraction = 0;
    std::shared_ptr<const Image> _opaquePattern;
    bool _patternOpaque = false;
};
