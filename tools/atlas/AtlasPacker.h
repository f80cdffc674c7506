#pragma once
#include <string>
#include <vector>

#include "platform/core/Image.h"

// Packs sprites into one picture. Rects are in pixels of the packed PNG with the origin at its
// top-left corner (as the PNG is stored); sprites are kept apart by `padding` transparent pixels
// so that filtering at one sprite's edge never samples its neighbour.
struct AtlasSprite {
    std::string name;
    Image image;
    int x = 0, y = 0;  // placement, filled by Pack
};

struct AtlasPacker {
    int padding = 2;
    int maxSize = 4096;

    // Finds the smallest page (a power-of-two width) that holds every sprite.
    bool Pack(std::vector<AtlasSprite>& sprites, int& width, int& height, std::string* error) const;
    static Image Compose(const std::vector<AtlasSprite>& sprites, int width, int height);
};
