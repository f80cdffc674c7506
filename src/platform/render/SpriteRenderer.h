#pragma once
#include <memory>
#include <vector>

#include "platform/render/DrawItem.h"
#include "platform/render/Renderer2D.h"

class Sprite;

// Draws a sprite on its object: tinted by color, mirrored about the pivot by flipX/flipY, in one
// of three modes. Simple shows the sprite at its own size (pixels / pixelsPerUnit); Sliced
// stretches it to `size` keeping its borders; Tiled fills `size` repeating its centre.
//
//   { "type": "SpriteRenderer", "sprite": "art/demo/star.png", "color": "#FFD23F",
//     "sortingLayer": "Characters", "sortingOrder": 2, "maskInteraction": "VisibleInsideMask" }
class SpriteRenderer : public Renderer2D {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1.f, 1.f};  // sliced and tiled: the drawn size in local units
    // Sliced: false leaves the centre out, for a frame or a picture whose plain middle is the
    // camera's clear colour.
    bool fillCenter = true;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // Drawn over the sprite in order, each with the same quad: several painting surfaces on one
    // object each show their paint through a layer of their own.
    std::vector<std::shared_ptr<Material>> layerMaterials;

    // The drawn rectangle in local units, around the pivot.
    Rect LocalRect() const;
    Bounds GetBounds() const override;
    void Render() override;
    // The quad this renderer would draw now (for the UI toolkit's world raycasts and tests).
    DrawItem MakeDrawItem() const;

    static void Reflect(ClassBuilder<SpriteRenderer>& t);
};
