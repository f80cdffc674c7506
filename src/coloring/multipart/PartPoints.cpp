/*
 * Finds pixels that lie inside a region and turns them into world points. InsidePart chains the
 * steps: a pixel from the region's runs, a check that part k is the topmost there, then the
 * conversion to world space.
 */
#include "coloring/multipart/PartPoints.h"

#include "coloring/multipart/ColoringMultipleSprites.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace PartPoints {

std::optional<Vector2Int> InsideRegion(const RegionTable& table, int k) {
    if (k < 0 || k >= table.Count()) return std::nullopt;
    const PixelRun* best = nullptr;
    for (const PixelRun& r : table.Runs(k))
        if (!best || r.x1 - r.x0 > best->x1 - best->x0) best = &r;
    if (!best) return std::nullopt;
    // A run's middle is always in the region, while the centre of its bounds may not be, as in a
    // ring. A run from 10 to 15 gives x = 12.
    return Vector2Int{(best->x0 + best->x1) / 2, best->y};
}

Vector3 PixelToWorld(Vector2Int pixel, const SpriteRenderer* picture) {
    if (!picture || !picture->sprite) return Vector3(0);
    // The half pixel aims at the pixel's middle, not its corner.
    const Vector2 local = ColoringMultipleSprites::TextureToLocal({pixel.x + 0.5f, pixel.y + 0.5f}, picture);
    const Vector4 w = picture->GetTransform()->LocalToWorld() * Vector4(local.x, local.y, 0, 1);
    return {w.x, w.y, 0};
}

std::optional<Vector3> InsidePart(const ColoringMultipleSprites& picture, int k) {
    const auto at = InsideRegion(picture.Regions(), k);
    if (!at || picture.PartAtPixel(at->x, at->y) != k) return std::nullopt;
    return PixelToWorld(*at, picture.GetComponent<SpriteRenderer>());
}

int Biggest(const RegionTable& table) {
    int best = -1;
    for (int k = 0; k < table.Count(); ++k)
        if (best < 0 || table.Mask(k).PixelCount > table.Mask(best).PixelCount) best = k;
    return best;
}

}  // namespace PartPoints
