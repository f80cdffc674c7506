#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "coloring/RegionTable.h"
#include "platform/core/Image.h"

// Small pictures drawn as text, top row first as they read: '#' outline (red 0), '.' white
// (red 255), 'o' red exactly 50, 'w' red exactly 51.
inline Image Picture(const std::vector<std::string>& rowsTopFirst) {
    const int h = static_cast<int>(rowsTopFirst.size()), w = static_cast<int>(rowsTopFirst[0].size());
    Image img(w, h, 0x000000FF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rowsTopFirst[h - 1 - y][x];
            const uint8_t red = c == '.' ? 255 : c == 'o' ? 50 : c == 'w' ? 51 : 0;
            img.At(x, y)[0] = img.At(x, y)[1] = img.At(x, y)[2] = red;
        }
    return img;
}

inline std::vector<int> PixelsOf(const RegionTable& t, int k) {
    std::vector<int> out;
    for (const PixelRun& r : t.Runs(k))
        for (int x = r.x0; x <= r.x1; ++x) out.push_back(x + r.y * t.Width());
    if (t.Mask(k).SharedSeed >= 0) out.push_back(t.Mask(k).SharedSeed);
    std::sort(out.begin(), out.end());
    return out;
}

// The region search exactly as first described: an int per pixel, a breadth-first growth per
// region through a queue, one visited flag per pixel. Slow and obviously right.
class ReferenceRegions {
public:
    explicit ReferenceRegions(const Image& img) : w(img.width), h(img.height), white(w * h), visited(w * h) {
        for (int i = 0; i < w * h; ++i) white[i] = img.pixels[i * 4] > 50;
    }
    std::vector<int> Grow(int sx, int sy) {
        std::vector<int> out;
        std::deque<int> queue;
        const int start = sx + sy * w;
        visited[start] = true;
        queue.push_back(start);
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            out.push_back(i);
            const int x = i % w, y = i / w;
            const int n[4] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                              y < h - 1 ? i + w : -1};
            for (int j : n)
                if (j >= 0 && white[j] && !visited[j]) visited[j] = true, queue.push_back(j);
        }
        return out;
    }
    std::vector<std::vector<int>> All() {
        std::vector<std::vector<int>> regions;
        for (int i = 0; i < w * h; ++i)
            if (!visited[i] && white[i]) {
                auto r = Grow(i % w, i / w);
                if (r.size() > 1) regions.push_back(r);
            }
        return regions;
    }
    int w, h;
    std::vector<int> white;
    std::vector<bool> visited;
};
