#pragma once
#include <memory>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

class Texture;

// A region of a texture drawn as a quad: its rectangle in texture pixels (lower-left origin),
// the pivot that sits on the object's position (0..1 across the rectangle, (0.5, 0.5) = centre),
// pixels per world unit (100 by default: 720x1280 art shows at its size), and for sliced and
// tiled drawing its border in pixels (left, bottom, right, top).
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          Vector4 border = Vector4(0.f), std::string name = "");
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f);
    // By content address: "art/demo/star.png" (a whole picture under the content folder) or
    // "atlas/ui#button" (a sprite of an atlas, see SpriteAtlas.h). Loaded once; null after a
    // log line naming what is missing.
    static std::shared_ptr<Sprite> Load(const std::string& address);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    Rect TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _ppu; }
    Vector4 Border() const { return _border; }

    // Size in world units, and the rectangle it covers around the pivot, in local units.
    Vector2 Size() const { return {_rect.width / _ppu, _rect.height / _ppu}; }
    Rect LocalRect() const;
    // Texture coordinates of the rectangle, and of the border (left, bottom, right, top).
    Rect UV() const;
    Vector4 UVBorder() const;
    // The sprite's own pixels (its rectangle of the texture), as painting starts from them.
    Image GetPixels() const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _ppu = 100.f;
    Vector4 _border{0.f};
    std::string _name;
};
