#include "AtlasPacker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

bool AtlasPacker::Pack(std::vector<AtlasSprite>& sprites, int& width, int& height, std::string* error) const {
    // Try each power-of-two width with unbounded height, trim the height to what is used, and
    // keep the page with the shortest longest side (texture limits are per side), then the
    // smallest. GL ES 3 takes any size, so only the width is kept a power of two.
    long bestArea = 0;
    int bestSide = 0;
    for (int w = 16; w <= maxSize; w *= 2) {
        std::vector<stbrp_rect> rects(sprites.size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            rects[i].id = static_cast<int>(i);
            rects[i].w = sprites[i].image.width + padding;
            rects[i].h = sprites[i].image.height + padding;
        }
        // Each rect carries its far-side padding; the target's inset gives the near sides.
        std::vector<stbrp_node> nodes(w);
        stbrp_context ctx;
        stbrp_init_target(&ctx, w - padding, maxSize - padding, nodes.data(), static_cast<int>(nodes.size()));
        if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) continue;
        int used = 0;
        for (auto& r : rects) used = std::max(used, r.y + r.h + padding);
        int h = (used + 3) / 4 * 4;
        long area = static_cast<long>(w) * h;
        int side = std::max(w, h);
        if (bestArea && (side > bestSide || (side == bestSide && area >= bestArea))) continue;
        bestArea = area;
        bestSide = side;
        width = w;
        height = h;
        for (auto& r : rects) {
            sprites[r.id].x = r.x + padding;
            sprites[r.id].y = r.y + padding;
        }
    }
    if (!bestArea) *error = "the sprites do not fit on a " + std::to_string(maxSize) + " pixel page";
    return bestArea != 0;
}

Image AtlasPacker::Compose(const std::vector<AtlasSprite>& sprites, int width, int height) {
    Image page(width, height, 0);
    for (auto& s : sprites)
        for (int row = 0; row < s.image.height; ++row) {
            // Image rows run bottom-up; placements are top-down like the PNG.
            int pageRow = height - 1 - (s.y + (s.image.height - 1 - row));
            std::memcpy(page.At(s.x, pageRow), s.image.At(0, row), static_cast<size_t>(s.image.width) * 4);
        }
    return page;
}
