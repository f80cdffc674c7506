#pragma once
#include <cstdint>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

class Texture;
class Material;

enum class SpriteDrawMode { Simple, Sliced, Tiled };
// How a renderer meets the sprite masks whose sorting range it falls in.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
// World: units of the camera (or projection) of the pass being drawn. Screen: pixels of the
// pass's target, origin at the bottom-left, y up.
enum class DrawSpace { World, Screen };
ENUM_NAMES(SpriteDrawMode, {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced},
           {"Tiled", SpriteDrawMode::Tiled})
ENUM_NAMES(SpriteMaskInteraction, {"None", SpriteMaskInteraction::None},
           {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
           {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask})

// One vertex of the sprite batch. uv addresses the texture (an atlas region); uv1 runs 0..1
// across the drawn quad, for masks laid over a sprite.
struct Vertex {
    Vector3 position;
    Vector2 uv;
    Vector2 uv1;
    uint8_t color[4];  // straight RGBA
};

// A textured rectangle for Renderer::DrawQuad: the one call sprites, text and UI images share.
// `rect` is in local units; `transform` maps local units to the space. Texture and material are
// borrowed: they must stay alive until the pass ends.
struct DrawItem {
    Texture* texture = nullptr;          // null: plain colour
    const Material* material = nullptr;  // null: the default sprite material
    DrawSpace space = DrawSpace::World;
    Matrix4x4 transform{1.f};
    Rect rect{-0.5f, -0.5f, 1.f, 1.f};
    Rect uv{0, 0, 1, 1};  // texture coordinates 0..1, v up
    Color color;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    Vector4 border{0.f};    // sliced/tiled: left, bottom, right, top, in local units
    Vector4 uvBorder{0.f};  // the same borders in texture coordinates
    Vector2 tileSize{0.f};  // tiled: local size of one repeat of the centre (0: stretch)
    // Sliced/tiled: false leaves the centre out (a frame whose middle is see-through costs no
    // blending over the whole screen).
    bool fillCenter = true;
    bool flipX = false, flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};
