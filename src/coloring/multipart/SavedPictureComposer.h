#pragma once
#include <cstdint>
#include <vector>

#include "coloring/RegionTable.h"
#include "coloring/multipart/PartSquare.h"
#include "platform/core/Image.h"

// Builds the picture a save writes, a slice per frame so that no frame stalls: every region
// pixel takes its part's painted colour (where two parts hold a pixel, the lower index keeps
// it), every outline pixel of the border its colour, and the rest stays transparent black.
// The parts' paint is read when each slice runs, so nothing is copied up front.
class SavedPictureComposer {
public:
    // What one frame of a save may visit: a fraction of a millisecond on a phone.
    static constexpr int64_t kPixelsPerFrame = 128 * 1024;

    struct Part {
        const Image* painted;  // the part's result (square side S)
        PartSquare square;
    };

    SavedPictureComposer(const RegionTable& table, std::vector<Part> parts, const Image* border);

    // Works through at most about `pixelBudget` pixels; true once the picture is complete.
    bool Step(int64_t pixelBudget);
    bool Done() const { return _stage == Stage::Done; }
    Image TakePicture() { return std::move(_picture); }

private:
    enum class Stage { Parts, Border, Done };

    const RegionTable& _table;
    std::vector<Part> _parts;
    const Image* _border;
    Image _picture;
    Stage _stage = Stage::Parts;
    size_t _part = 0;
    size_t _run = 0;  // next run of the current part (its runs, then its shared seed)
    int _row = 0;     // next border row
};
