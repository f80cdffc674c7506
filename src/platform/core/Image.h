#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An RGBA8 picture in memory. Row 0 is the bottom row, as in GL textures and in the painting
// code; PNG files (top row first) are flipped on load and save.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, bottom row first

    Image() = default;
    Image(int w, int h, uint32_t rgba = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }

    // On failure returns false and logs the file and the reason.
    static bool LoadPng(const std::string& path, Image& out);
    static bool DecodePng(const uint8_t* data, size_t size, Image& out, const std::string& what);
    // The size of the picture in a file, after the checks DecodePng makes before it decodes
    // (false, with the same log line, where they fail); nothing is decoded.
    static bool ProbePng(const std::string& path, int& width, int& height);
    bool SavePng(const std::string& path) const;
    std::vector<uint8_t> EncodePng() const;
};
