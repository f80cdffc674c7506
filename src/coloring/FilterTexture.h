#pragma once
#include <cstdint>

#include "platform/core/Image.h"

// A copy of a picture that keeps only the pixels near one colour: red, green and blue each
// strictly within `tolerance` of it (alpha ignored); every other pixel is transparent black.
// Used to lift the outline out of a line-art picture.
class FilterTexture {
public:
    FilterTexture(const Image& texture, const uint8_t colour[4], int tolerance);

    const Image& GetTexture() const { return _textureCopy; }
    void Dispose() { _textureCopy = Image(); }

private:
    Image _textureCopy;
};
