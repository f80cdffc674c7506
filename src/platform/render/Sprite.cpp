/*
 * Builds sprites and converts their pixel rectangle into the spaces drawing needs: local units
 * around the pivot, and 0..1 texture coordinates. The short Create fills in the whole picture and
 * hands over to the full one. Both refuse a null texture, and the methods further down rely on
 * that by reading _texture without a check.
 */
#include "platform/render/Sprite.h"

#include <cmath>

#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // The name has to be taken before the next line moves the texture pointer away, or Name()
    // would be called on null.
    s->_name = name.empty() ? texture->Name() : std::move(name);
    s->_texture = std::move(texture);
    s->_rect = rect;
    s->_pivot = pivot;
    // Size divides by this value, so zero or a negative number becomes 100.
    s->_ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->_border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& address) {
    return RenderAssets::LoadSprite(address);
}

Rect Sprite::LocalRect() const {
    Vector2 size = Size();
    // A 200x100 pixel sprite at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2, 1}.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UV() const {
    float w = static_cast<float>(std::max(_texture->Width(), 1)),
          h = static_cast<float>(std::max(_texture->Height(), 1));
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

Vector4 Sprite::UVBorder() const {
    float w = static_cast<float>(std::max(_texture->Width(), 1)),
          h = static_cast<float>(std::max(_texture->Height(), 1));
    return {_border.x / w, _border.y / h, _border.z / w, _border.w / h};
}

Image Sprite::GetPixels() const {
    Image all = _texture->GetPixels();
    int x0 = static_cast<int>(std::lround(_rect.x)), y0 = static_cast<int>(std::lround(_rect.y));
    int w = static_cast<int>(std::lround(_rect.width)), h = static_cast<int>(std::lround(_rect.height));
    if (all.Empty() || w <= 0 || h <= 0) return {};
    if (x0 == 0 && y0 == 0 && w == all.width && h == all.height) return all;
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A rectangle that reaches past the picture repeats the nearest edge pixel instead of
            // reading outside it.
            int sx = std::clamp(x0 + x, 0, all.width - 1), sy = std::clamp(y0 + y, 0, all.height - 1);
            std::copy_n(all.At(sx, sy), 4, out.At(x, y));
        }
    return out;
}
