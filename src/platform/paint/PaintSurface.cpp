/*
 * Carries a sprite's paint from pixels to screen. Init reads the target sprite into the canvas,
 * applies a mask, and hangs a texture of the result on a material; after that, stamps change only
 * the canvas until UploadChanges copies the dirty rectangle into the texture. Screen mapping
 * yields nothing until the canvas is initialized, so stamping at a screen point before Init does
 * nothing. Enabled surfaces are also listed in a registry shared by the whole program.
 */
#include "platform/paint/PaintSurface.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {
// Built on first use, so the list exists whenever the first surface is enabled, whatever the order
// of static initialization.
std::vector<PaintSurface*>& Registry() {
    static std::vector<PaintSurface*> all;
    return all;
}
}  // namespace

const std::vector<PaintSurface*>& PaintSurface::All() {
    return Registry();
}

// _texture is left null, so an Init on the copy makes a new texture instead of updating the one
// the original shows. The copy joins the registry only through its own OnEnable.
PaintSurface::PaintSurface(const PaintSurface& other)
    : Component(other),
      objectForPainting(other.objectForPainting),
      sourceMaterial(other.sourceMaterial ? std::make_shared<Material>(*other.sourceMaterial) : nullptr),
      shaderTextureName(other.shaderTextureName),
      processInput(other.processInput),
      stackOnRenderer(other.stackOnRenderer),
      _canvas(other._canvas),
      _maskOverride(other._maskOverride) {}

void PaintSurface::OnEnable() {
    Registry().push_back(this);
}
void PaintSurface::OnDisable() {
    std::erase(Registry(), this);
}

// An Init called earlier by hand is kept, since running it again would discard whatever was
// painted in between.
void PaintSurface::Start() {
    if (!IsInitialized()) Init();
}

SpriteRenderer* PaintSurface::TargetRenderer() const {
    SceneObject* target = objectForPainting ? objectForPainting.Get() : Owner();
    return target ? target->GetComponent<SpriteRenderer>() : nullptr;
}

// Both early returns come before any member is changed, so a failed restart leaves the previous
// picture, mask and texture in place.
void PaintSurface::Init() {
    SpriteRenderer* renderer = TargetRenderer();
    if (!renderer || !renderer->sprite) {
        LogSink::Error("PaintSurface on '" + Name() + "': the object it paints on has no sprite to paint");
        return;
    }
    Image pixels = renderer->sprite->GetPixels();
    if (pixels.Empty()) {
        LogSink::Error("PaintSurface on '" + Name() + "': sprite '" + renderer->sprite->Name() +
                       "' has no pixels");
        return;
    }
    _canvas.SetPixelsPerUnit(renderer->sprite->PixelsPerUnit());

    std::shared_ptr<const MaskShape> mask;
    if (sourceMaterial) {
        // The override must match the sprite's pixel size exactly: a 512x512 shape on a 256x256
        // sprite is passed over and the material's own mask texture is used. Without a source
        // material neither is looked at.
        if (_maskOverride && _maskOverride->Width() == pixels.width &&
            _maskOverride->Height() == pixels.height) {
            mask = _maskOverride;
        } else if (auto maskTexture = sourceMaterial->GetTexture("_MaskTex")) {
            const Image maskPixels = maskTexture->GetPixels();
            mask = std::make_shared<MaskShape>(MaskShape::FromImage(maskPixels, pixels.width, pixels.height));
        }
    }
    // Passed on even when null, so a restart does not go on with the mask of the previous Init.
    _canvas.SetMask(mask);
    _canvas.Init(pixels);

    // A texture of the right size is refilled in place, so anyone holding ResultTexture keeps
    // seeing the current paint after a restart.
    if (_texture && _texture->Width() == pixels.width && _texture->Height() == pixels.height) {
        _texture->Update(_canvas.Result());
    } else {
        _texture = Texture::FromImage(_canvas.Result(), "PaintSurface " + Name());
    }
    // The whole picture has just gone to the texture; without this the next UploadChanges could
    // send it again.
    _canvas.ClearDirty();
    Material* shown = sourceMaterial ? sourceMaterial.get() : renderer->OwnMaterial();
    if (sourceMaterial && stackOnRenderer) {
        auto& layers = renderer->layerMaterials;
        // Init may run many times on one surface; the search keeps its material from being stacked
        // twice.
        if (std::find(layers.begin(), layers.end(), sourceMaterial) == layers.end())
            layers.push_back(sourceMaterial);
    } else if (sourceMaterial) {
        renderer->material = sourceMaterial;
    }
    shown->SetTexture(shaderTextureName, _texture);
}

// A shape that does not fit, or that comes before Init, is only stored, and Init checks its size
// again. Passing null drops the override but leaves the canvas's present mask until the next Init.
void PaintSurface::SetMaskShape(std::shared_ptr<const MaskShape> shape) {
    _maskOverride = std::move(shape);
    if (_maskOverride && IsInitialized() && _maskOverride->Width() == _canvas.Width() &&
        _maskOverride->Height() == _canvas.Height())
        _canvas.SetMask(_maskOverride);
}

void PaintSurface::UploadChanges() {
    if (!_texture || _canvas.DirtyRect().Empty()) return;
    const PixelRect& r = _canvas.DirtyRect();
    // Exclusive max edges become a size here: xMin 10 and xMax 14 upload 4 columns starting at 10.
    // The dirty area is cleared only after it has been read.
    _texture->Update(_canvas.Result(), RectInt{r.xMin, r.yMin, r.Width(), r.Height()});
    _canvas.ClearDirty();
}

// The result is not clamped, so a point beside the sprite gives coordinates outside the image and
// callers must check the range themselves.
std::optional<Vector2> PaintSurface::ScreenToTexture(Vector2 screen) const {
    const SpriteRenderer* renderer = TargetRenderer();
    const Camera* camera = Camera::Main();
    if (!renderer || !renderer->sprite || !camera || !IsInitialized()) return std::nullopt;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The point is placed on the world plane z = 0 before it goes into the sprite's local space.
    const Vector4 local = renderer->GetTransform()->WorldToLocal() * Vector4(world.x, world.y, 0, 1);
    const Rect r = renderer->LocalRect();
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    // The half pixel puts whole numbers at pixel centres. With a local rect from -1 to 1 and a
    // canvas 200 wide, local x 0 gives 0.5 * 200 - 0.5 = 99.5, the border between pixels 99 and
    // 100.
    return Vector2{(local.x - r.x) / r.width * _canvas.Width() - 0.5f,
                   (local.y - r.y) / r.height * _canvas.Height() - 0.5f};
}

// Paints whatever processInput says, and finishes at once, so each call is a stroke of its own.
void PaintSurface::StampAtScreen(Vector2 screen, float pressure) {
    if (auto at = ScreenToTexture(screen)) {
        _canvas.DrawPoint(*at, pressure);
        _canvas.FinishPainting();
    }
}

void PaintSurface::Reflect(ClassBuilder<PaintSurface>& t) {
    t.Field("objectForPainting", &PaintSurface::objectForPainting)
        .Field("sourceMaterial", &PaintSurface::sourceMaterial)
        .Field("shaderTextureName", &PaintSurface::shaderTextureName)
        .Field("processInput", &PaintSurface::processInput)
        .Field("stackOnRenderer", &PaintSurface::stackOnRenderer)
        .Method("Init", &PaintSurface::Init);
}
