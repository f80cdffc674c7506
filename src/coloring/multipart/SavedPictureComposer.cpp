/*
 * Merges the paint of many parts and an optional border into one picture, in slices limited by a
 * pixel budget. Step first walks each part's runs and then the border's rows, keeping its place in
 * _part, _run and _row so that the next call resumes there. The table, the paint and the border
 * are held by reference or pointer, so they must outlive the last Step.
 */
#include "coloring/multipart/SavedPictureComposer.h"

#include <algorithm>
#include <cstring>

SavedPictureComposer::SavedPictureComposer(const RegionTable& table, std::vector<Part> parts,
                                           const Image* border)
    : _table(table), _parts(std::move(parts)), _border(border), _picture(table.Width(), table.Height(), 0) {
    // A border of another size is dropped, since the copy below walks both images with the same
    // row and column.
    if (_border && (_border->width != table.Width() || _border->height != table.Height())) _border = nullptr;
}

bool SavedPictureComposer::Step(int64_t budget) {
    while (_stage == Stage::Parts && budget > 0) {
        if (_part >= _parts.size() || static_cast<int>(_part) >= _table.Count()) {
            _stage = Stage::Border;
            break;
        }
        const Part& p = _parts[_part];
        const auto runs = _table.Runs(static_cast<int>(_part));
        const int32_t seed = _table.Mask(static_cast<int>(_part)).SharedSeed;
        const size_t total = runs.size() + (seed >= 0 ? 1 : 0);
        for (; _run < total && budget > 0; ++_run) {
            int y, x0, x1;
            if (_run < runs.size()) {
                y = runs[_run].y, x0 = runs[_run].x0, x1 = runs[_run].x1;
            } else {
                // The shared seed is one pixel index counted row by row: seed 25 in a picture 10
                // wide is y 2, x 5.
                y = seed / _table.Width(), x0 = x1 = seed % _table.Width();
            }
            // Charged before the skips below, so unpainted runs cost budget too. A run is not
            // split: with 10 left, a run of 50 is finished and leaves -40.
            budget -= x1 - x0 + 1;
            if (!p.painted || y < p.square.y0 || y - p.square.y0 >= p.square.size) continue;
            // Clips the run to the part's square: x0 4 and size 8 cover 4 to 11, so a run from 2
            // to 20 copies 4 to 11.
            const int from = std::max(x0, p.square.x0), to = std::min(x1, p.square.x0 + p.square.size - 1);
            const int py = y - p.square.y0;
            if (p.painted->width != p.square.size || p.painted->height != p.square.size) continue;
            for (int x = from; x <= to; ++x) {
                uint8_t* d = _picture.At(x, y);
                if (d[0] | d[1] | d[2] | d[3]) continue;  // a lower part got here first
                std::memcpy(d, p.painted->At(x - p.square.x0, py), 4);
            }
        }
        // When the budget ran out mid-part, _run stays put and the next Step continues from it.
        if (_run >= total) ++_part, _run = 0;
    }
    while (_stage == Stage::Border && budget > 0) {
        if (!_border || _row >= _picture.height) {
            _stage = Stage::Done;
            break;
        }
        const uint8_t* s = _border->At(0, _row);
        uint8_t* d = _picture.At(0, _row);
        for (int x = 0; x < _picture.width; ++x, s += 4, d += 4)
            if (s[0] | s[1] | s[2] | s[3]) std::memcpy(d, s, 4);
        budget -= _picture.width;
        ++_row;
    }
    return Done();
}
