#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/paint/PaintCanvas.h"

class Material;
class SpriteRenderer;
class Texture;

// A painting surface on a sprite. Init copies the sprite's pixels into a paint image; the
// object's renderer then shows that image (through the source material's main texture, so an
// alpha-mask material also hides what lies outside its "_MaskTex") and the same mask confines
// every stamp. Changes go to the GPU once a frame, as the rectangle that changed.
//
//   { "type": "PaintSurface", "sourceMaterial": { "shader": "Sprites/AlphaMask",
//     "textures": { "_MaskTex": "art/coloring/mask.png" } }, "processInput": true }
class PaintSurface : public Component {
public:
    PaintSurface() = default;
    // A copy (an instantiated template) gets a material of its own: the material carries this
    // surface's paint and mask, which no other surface may show.
    PaintSurface(const PaintSurface& other);

    // The object whose sprite is the starting image and whose renderer shows the paint; empty
    // means this surface's own object.
    Ref<SceneObject> objectForPainting;
    // The material the renderer shows the paint with; without one the renderer's own material
    // shows it and nothing is masked.
    std::shared_ptr<Material> sourceMaterial;
    std::string shaderTextureName = "_MainTex";
    // Whether finger strokes paint here (see StrokeInputController).
    bool processInput = true;
    // Shows the paint as a layer over the renderer's own material instead of replacing it, so
    // several surfaces can paint on one object and all be seen.
    bool stackOnRenderer = false;

    // (Re)starts from the target's current sprite: pending stroke and history dropped, mask
    // taken again from the material.
    void Init();
    bool IsInitialized() const { return _canvas.IsInitialized(); }

    PaintCanvas& Canvas() { return _canvas; }
    const PaintCanvas& Canvas() const { return _canvas; }
    PaintBrush& Brush() { return _canvas.Brush(); }
    PaintTool& Tool() { return _canvas.Tool(); }
    void SetHistoryEnabled(bool on) { _canvas.SetHistoryEnabled(on); }

    // The mask as painting runs, when the caller knows it better than the material's texture
    // (a region's runs): used from the next Init on, and at once when it fits the surface.
    void SetMaskShape(std::shared_ptr<const MaskShape> shape);

    // A finger's press, hold, render and release at one screen point: one stamp, committed.
    void StampAtScreen(Vector2 screen, float pressure = 1.f);
    // Where a screen point lands on the paint image (pixel centres at whole numbers); empty
    // without a camera or sprite.
    std::optional<Vector2> ScreenToTexture(Vector2 screen) const;

    // The painted picture, readable on the CPU.
    const std::shared_ptr<Texture>& ResultTexture() const { return _texture; }
    const Image& Result() const { return _canvas.Result(); }
    SpriteRenderer* TargetRenderer() const;

    // Pushes the changed rectangle to the texture now (otherwise done in LateUpdate).
    void UploadChanges();

    void Start() override;
    void LateUpdate() override { UploadChanges(); }
    void OnEnable() override;
    void OnDisable() override;

    // Enabled surfaces, for the stroke input.
    static const std::vector<PaintSurface*>& All();
    static void Reflect(ClassBuilder<PaintSurface>& t);

private:
    PaintCanvas _canvas;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<const MaskShape> _maskOverride;
};
