/*
 * Turns the component's fields into a DrawItem and submits it, once for the sprite and once more
 * per layer material. LocalRect supplies the unflipped rectangle; flips travel in the item as
 * flags and are applied when vertices are made, so GetBounds has to mirror the rectangle itself.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    if (drawMode == SpriteDrawMode::Simple) return sprite->LocalRect();
    Vector2 pivot = sprite->Pivot();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

DrawItem SpriteRenderer::MakeDrawItem() const {
    DrawItem item;
    // Without a sprite the item comes back with its defaults, so a caller must expect no texture
    // from here.
    if (!sprite) return item;
    item.texture = sprite->GetTexture().get();
    item.material = EffectiveMaterial();
    item.transform = GetTransform()->LocalToWorld();
    item.rect = LocalRect();
    item.uv = sprite->UV();
    item.color = color;
    item.mode = drawMode;
    item.flipX = flipX;
    item.flipY = flipY;
    item.maskInteraction = maskInteraction;
    item.fillCenter = fillCenter;
    if (drawMode != SpriteDrawMode::Simple) {
        const float ppu = sprite->PixelsPerUnit();
        item.border = sprite->Border() / ppu;
        item.uvBorder = sprite->UVBorder();
        Vector2 natural = sprite->Size();
        // One repeat is the sprite without its borders: 0.64 units wide with borders of 0.24
        // leaves 0.16. Borders that use up the whole sprite leave zero or less, and the centre is
        // then stretched instead of tiled.
        item.tileSize = {natural.x - item.border.x - item.border.z,
                         natural.y - item.border.y - item.border.w};
    }
    return item;
}

Bounds SpriteRenderer::GetBounds() const {
    Rect r = LocalRect();
    // A rectangle from -1 to 2 mirrors to -2 to 1: the new left edge is the negated right edge,
    // and the width stays.
    if (flipX) r.x = -r.xMax();
    if (flipY) r.y = -r.yMax();
    const Matrix4x4& m = GetTransform()->LocalToWorld();
    Vector3 corners[4] = {Vector3(m * Vector4(r.x, r.y, 0, 1)), Vector3(m * Vector4(r.xMax(), r.y, 0, 1)),
                          Vector3(m * Vector4(r.xMax(), r.yMax(), 0, 1)),
                          Vector3(m * Vector4(r.x, r.yMax(), 0, 1))};
    return Bounds::FromPoints(corners, 4);
}

void SpriteRenderer::Render() {
    // A fully transparent colour also suppresses the layers.
    if (!sprite || color.a <= 0.f) return;
    DrawItem item = MakeDrawItem();
    Renderer::DrawQuad(item);
    for (const auto& layer : layerMaterials) {
        if (!layer) continue;
        item.material = layer.get();
        Renderer::DrawQuad(item);
    }
}

// layerMaterials is not registered here, so it is set from code.
void SpriteRenderer::Reflect(ClassBuilder<SpriteRenderer>& t) {
    t.Base<Renderer2D>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("fillCenter", &SpriteRenderer::fillCenter)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}
