#pragma once
#include <cstdint>
#include <memory>

#include "coloring/RegionTable.h"
#include "platform/core/Image.h"
#include "platform/paint/MaskShape.h"
#include "platform/paint/PixelRect.h"

// What a region's mask texture holds (opaque white on the region, transparent elsewhere),
// worked from the region's runs so that no step visits pixels outside the region.

// The pixels a region may change, as a rectangle; empty for an empty region.
PixelRect RegionBounds(const RegionTable& table, int k);

// The region as a painting mask, opaque on its pixels.
std::shared_ptr<const MaskShape> RegionMaskShape(const RegionTable& table, int k);

// Sets every pixel of region k in `image` to `rgba` (0xRRGGBBAA).
void WriteRegionPixels(Image& image, const RegionTable& table, int k, uint32_t rgba);

// Copies region k's pixels from `painted` into `picture`: the merge of a stroke or fill whose
// mask is that region. Pictures of another size than the table's are refused with an error.
bool CopyRegionPixels(Image& picture, const Image& painted, const RegionTable& table, int k);
