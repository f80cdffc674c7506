/*
 * Draws a string as one textured quad, with its layout and pixels coming from TextCache. Layout
 * goes through StyleAt and placement through PlaceBlock in both paths: LocalRect and GetBounds
 * measure at the nominal font size, while Render picks a raster size from the screen scale. Each
 * path then converts its pixels back to local units.
 */
#include "platform/render/TextRenderer.h"

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {
constexpr float kDesignPixelsPerUnit = 100.f;
}

TextStyle TextRenderer::StyleAt(int pixelSize) const {
    TextStyle s;
    s.font = font;
    s.pixelSize = pixelSize;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    const float scale = pixelSize / std::max(fontSize, 1.f);
    // The wrap width grows with the raster size: at fontSize 48, a maxWidth of 4 is 400 pixels at
    // size 48 and 800 at 96.
    s.wrapWidth = maxWidth > 0 ? static_cast<int>(std::lround(maxWidth * kDesignPixelsPerUnit * scale)) : 0;
    return s;
}

Rect TextRenderer::PlaceBlock(Vector2 size) const {
    const int a = static_cast<int>(anchor);
    // The enum runs row by row, three to a row, so its order matters: MiddleCenter is 4, giving fx
    // 0.5 and fy 0.5; UpperLeft is 0, giving 0 and 1, so the block hangs below the origin.
    const float fx = (a % 3) * 0.5f, fy = 1.f - (a / 3) * 0.5f;
    return {-fx * size.x, -fy * size.y, size.x, size.y};
}

Rect TextRenderer::LocalRect() const {
    if (text.empty()) return {};
    const int nominal = std::max(1, static_cast<int>(std::lround(fontSize)));
    Vector2 px = TextCache::Measure(text, StyleAt(nominal));
    // Undoes the rounding to whole pixels: 48.4 is measured at 48, then enlarged by 48.4 / 48.
    return PlaceBlock(px * (fontSize / nominal) / kDesignPixelsPerUnit);
}

Bounds TextRenderer::GetBounds() const {
    Rect r = LocalRect();
    const Matrix4x4& m = GetTransform()->LocalToWorld();
    Vector3 corners[4] = {Vector3(m * Vector4(r.x, r.y, 0, 1)), Vector3(m * Vector4(r.xMax(), r.y, 0, 1)),
                          Vector3(m * Vector4(r.xMax(), r.yMax(), 0, 1)),
                          Vector3(m * Vector4(r.x, r.yMax(), 0, 1))};
    return Bounds::FromPoints(corners, 4);
}

void TextRenderer::Render() {
    if (text.empty() || color.a <= 0.f || fontSize <= 0.f) return;
    // Rasterise at the pixels the text covers on this target, so it is neither blurred nor wasted.
    const float worldScale = std::fabs(GetTransform()->LossyScale().y);
    const float onScreen = fontSize / kDesignPixelsPerUnit * Renderer::CurrentPixelsPerUnit() * worldScale;
    const int raster = std::clamp(static_cast<int>(std::lround(onScreen)), 4, 512);
    _image = TextCache::Get(text, StyleAt(raster));
    const TextImage& image = _image;
    if (!image.texture) return;
    // World scale is left out because item.transform applies it.
    const float unitsPerPixel = fontSize / raster / kDesignPixelsPerUnit;
    DrawItem item;
    item.texture = image.texture.get();
    item.material = EffectiveMaterial();
    item.transform = GetTransform()->LocalToWorld();
    item.rect = PlaceBlock(Vector2(image.width, image.height) * unitsPerPixel);
    item.color = color;
    Renderer::DrawQuad(item);
}

void TextRenderer::Reflect(ClassBuilder<TextRenderer>& t) {
    t.Base<Renderer2D>()
        .Field("text", &TextRenderer::text)
        .Field("font", &TextRenderer::font)
        .Field("fontSize", &TextRenderer::fontSize)
        .Field("color", &TextRenderer::color)
        .Field("alignment", &TextRenderer::alignment)
        .Field("anchor", &TextRenderer::anchor)
        .Field("maxWidth", &TextRenderer::maxWidth)
        .Field("lineSpacing", &TextRenderer::lineSpacing);
}
