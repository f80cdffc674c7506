#pragma once
#include <cstdint>

#include "platform/core/Image.h"

// Synthetic colouring-book line art of size x size: anti-aliased dark outlines of a frame,
// circles, stars, flowers, a checked cloth and waves on white, with a few thin (leaky) lines,
// small gaps in some outlines and specks that leave one-pixel regions. The same seed gives the
// same picture; the layout scales with the size, so bigger pictures have bigger regions.
Image MakeLineArt(int size, uint32_t seed = 7);
