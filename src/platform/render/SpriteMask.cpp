/*
 * Gives a mask its world bounds and hands its sprite's shape to the renderer's stencil drawing.
 * DrawStencil builds the same item for adding and for taking back, so the two cover the same area
 * as long as the sprite, transform and cutoff do not change in between.
 */
#include "platform/render/SpriteMask.h"

#include "platform/render/RenderAssets.h"
#include "platform/render/RendererInternal.h"
#include "platform/render/Sprite.h"

Bounds SpriteMask::GetBounds() const {
    // Without a sprite the bounds shrink to a point at the object's position.
    if (!sprite) return {GetTransform()->Position(), Vector3(0.f)};
    Rect r = sprite->LocalRect();
    const Matrix4x4& m = GetTransform()->LocalToWorld();
    // All four corners are needed, because under rotation any of them can be the outermost.
    Vector3 corners[4] = {Vector3(m * Vector4(r.x, r.y, 0, 1)), Vector3(m * Vector4(r.xMax(), r.y, 0, 1)),
                          Vector3(m * Vector4(r.xMax(), r.yMax(), 0, 1)),
                          Vector3(m * Vector4(r.x, r.yMax(), 0, 1))};
    return Bounds::FromPoints(corners, 4);
}

void SpriteMask::DrawStencil(bool add) {
    if (!sprite) return;
    DrawItem item;
    item.texture = sprite->GetTexture().get();
    item.transform = GetTransform()->LocalToWorld();
    item.rect = sprite->LocalRect();
    item.uv = sprite->UV();
    RenderInternal::DrawMaskShape(item, alphaCutoff, add);
}

void SpriteMask::Reflect(ClassBuilder<SpriteMask>& t) {
    t.Field("sprite", &SpriteMask::sprite)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingLayer", &SpriteMask::frontSortingLayerName)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingLayer", &SpriteMask::backSortingLayerName)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder);
}
