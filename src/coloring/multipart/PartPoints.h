#pragma once
#include <optional>

#include "coloring/RegionTable.h"
#include "platform/core/Math.h"

class ColoringMultipleSprites;
class SpriteRenderer;

// Points inside regions, for hands and scripted fingers that must land on one.
namespace PartPoints {

// The picture pixel at the middle of region k's longest run; nothing for an empty region.
std::optional<Vector2Int> InsideRegion(const RegionTable& table, int k);
// A picture pixel as a world point, through the picture's renderer (centred pivot).
Vector3 PixelToWorld(Vector2Int pixel, const SpriteRenderer* picture);
// A world point inside part k that hits part k (no part above it covers it there).
std::optional<Vector3> InsidePart(const ColoringMultipleSprites& picture, int k);
// The biggest region's index, or -1.
int Biggest(const RegionTable& table);

}  // namespace PartPoints
