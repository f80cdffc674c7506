/*
 * Splits a picture into regions and gives each one a masked painting surface on the same object.
 * SetUp builds the surfaces one after another and sets _loaded last; until then PointerDown
 * ignores taps. In brush mode a press prepares the brush and opens input on the surfaces, and the
 * release closes it and finishes the painting. In bucket mode a press picks one region and starts
 * a routine that grows the fill frame by frame, with _filling holding off a second fill meanwhile.
 */
#include "coloring/splash/SplashColoring.h"

#include "coloring/BrushSetup.h"
#include "coloring/BucketFill.h"
#include "coloring/ImageProcessor.h"
#include "coloring/PicturePointer.h"
#include "coloring/multipart/ColoringMultipleSprites.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/StrokeInputController.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

void SplashColoring::Reflect(ClassBuilder<SplashColoring>& t) {
    t.Field("_isBucketColoring", &SplashColoring::_isBucketColoring)
        .Field("UseSpeed", &SplashColoring::UseSpeed)
        .Field("FillSpeed", &SplashColoring::FillSpeed)
        .Field("FillDuration", &SplashColoring::FillDuration)
        .Field("CurrentBrushData", &SplashColoring::CurrentBrushData)
        .Field("OnFillComplete", &SplashColoring::OnFillComplete)
        .Method("SetIsBucketColoring", &SplashColoring::SetIsBucketColoring);
}

void SplashColoring::Awake() {
    _mainCamera = Camera::Main();
    _spriteRenderer = GetComponent<SpriteRenderer>();
    PicturePointer::Listen(
        this, [this](Vector2 screen) { PointerDown(screen); }, [this] { PointerUp(); });
}

void SplashColoring::Start() {
    // Finger strokes belong to brush mode; in bucket mode the routine paints by itself, so the
    // stroke controller is switched off.
    StrokeInputController::SetEnabled(!_isBucketColoring);
    StartRoutine(SetUp());
}

void SplashColoring::OnDestroy() {
    _maskTextureReferences.clear();
}

void SplashColoring::SetIsBucketColoring(bool bucket) {
    _isBucketColoring = bucket;
    StrokeInputController::SetEnabled(!bucket);
}

// Gives null for an index outside the list, and also when the surface at that index has since been
// destroyed.
PaintSurface* SplashColoring::Surface(int k) const {
    return k >= 0 && k < SurfaceCount() ? _paintManagerReferences[k].Get() : nullptr;
}

Routine SplashColoring::SetUp() {
    _loaded = false;
    if (!_spriteRenderer || !_spriteRenderer->sprite) {
        LogSink::Error("SplashColoring on '" + Name() + "': no sprite renderer with a picture");
        co_return;
    }
    const Image picture = _spriteRenderer->sprite->GetPixels();
    if (picture.Empty()) {
        LogSink::Error("SplashColoring on '" + Name() + "': the picture's pixels cannot be read");
        co_return;
    }
    ImageProcessor(picture, _regions);
    for (int k = 0; k < _regions.Count(); ++k) {
        const PartSquare square = PartSquare::Of(_regions.Mask(k));
        _paddings.push_back(square);
        // A misaligned region is reported but still gets its surface. For a 512x512 picture the
        // one square that passes is size 512 at 0,0.
        if (square.size != picture.width || square.size != picture.height || square.x0 != 0 || square.y0 != 0)
            LogSink::Warning("SplashColoring on '" + Name() + "': region " + std::to_string(k) +
                             " does not line up with the picture (its square is " +
                             std::to_string(square.size) + " at " + std::to_string(square.x0) + "," +
                             std::to_string(square.y0) + ")");
        auto mask = Texture::FromImage(BuildPartMask(_regions, k, square, nullptr),
                                       "Splash mask " + std::to_string(k));
        _maskTextureReferences.push_back(mask);
        auto* surface = Owner()->AddComponent<PaintSurface>();
        surface->objectForPainting = Owner();
        surface->processInput = false;
        surface->stackOnRenderer = true;
        auto material = Material::Create("Sprites/AlphaMask");
        material->SetTexture("_MaskTex", mask);
        surface->sourceMaterial = material;
        surface->shaderTextureName = "_MainTex";
        // The wait spans frames in which the surface may be destroyed, so it is watched through a
        // Ref. Without the !ready test the wait would go on for a surface that can no longer
        // become ready.
        Ref<PaintSurface> ready = surface;
        co_await Wait::Until([ready] { return !ready || ready->IsInitialized(); });
        if (!ready) co_return;
        ready->processInput = false;
        // Surfaces are appended in region order, one per region, so index k means the same region
        // in _regions and in this list. PointerDown and BucketFill rely on that.
        _paintManagerReferences.push_back(ready);
    }
    // Reached when every surface is ready; each early co_return above leaves the picture unloaded
    // and deaf to presses.
    _loaded = true;
}

void SplashColoring::PointerDown(Vector2 screen) {
    if (!_loaded) return;
    for (auto& s : _paintManagerReferences) {
        if (!s) continue;
        OnPointerDown.Invoke(s.Get());
        s->processInput = true;
        if (!_isBucketColoring) InitBrush(CurrentBrushData, s.Get(), false);
    }
    // One fill runs at a time: a tap during a fill is dropped, not queued.
    if (!_isBucketColoring || _filling || _paintManagerReferences.empty()) return;
    // The fill goes to the region under the finger; a tap on an outline falls back to the
    // first region, as a single-region picture always fills that one.
    const Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::Main();
    // Stays 0 when there is no camera or when the owner found has no surface.
    int k = 0;
    if (camera) {
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        const Vector2Int at =
            ColoringMultipleSprites::WorldToTexture({world.x, world.y}, _spriteRenderer.Get());
        if (const int owner = _regions.OwnerAt(at.x, at.y); owner >= 0 && owner < SurfaceCount()) k = owner;
    }
    // Set before the routine starts, because the routine clears it when it ends. Set afterwards,
    // it would stay true for good if the routine had already ended inside StartRoutine.
    _filling = true;
    StartRoutine(BucketFill(screen, k));
}

void SplashColoring::PointerUp() {
    for (auto& s : _paintManagerReferences) {
        if (!s) continue;
        OnPointerUp.Invoke(s.Get());
        // A bucket fill outlives the tap that began it, so the release leaves the surface alone
        // and BucketFill closes it when the disc has stopped growing.
        if (_isBucketColoring) continue;
        s->processInput = false;
        s->Canvas().FinishPainting();
    }
}

Routine SplashColoring::BucketFill(Vector2 screen, int k) {
    // The destructor clears _filling on every way out, including the early co_returns, so an
    // abandoned fill cannot block later taps. It runs after OnFillComplete, whose listeners
    // therefore still see Filling() as true.
    struct Flag {
        bool& f;
        ~Flag() { f = false; }
    } filling{_filling};
    _lastFilled = k;
    Ref<PaintSurface> surface = _paintManagerReferences[k];
    InitBrush(CurrentBrushData, surface.Get(), true);
    const Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::Main();
    if (!camera || !surface) co_return;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const Vector2Int tap = ColoringMultipleSprites::WorldToTexture({world.x, world.y}, _spriteRenderer.Get());
    // The fill's type is written with a leading :: on the next line because inside this class the
    // bare name finds the method.
    const float ppu = _spriteRenderer->sprite->PixelsPerUnit();
    ::BucketFill fill(tap, BucketFill::Plan(_regions.Mask(k), tap, ppu, UseSpeed, FillSpeed, FillDuration),
                      CurrentBrushData);
    // History is off while the disc grows over many frames and comes back on before
    // FinishPainting, which has to run with it enabled.
    surface->SetHistoryEnabled(false);
    while (fill.Growing()) {
        fill.Step(surface->Canvas(), Time::DeltaTime());
        co_await Wait::NextFrame();
        // The surface can vanish between frames, so it is tested again before the next step
        // touches its canvas. Leaving here raises no OnFillComplete.
        if (!surface) co_return;
    }
    surface->SetHistoryEnabled(true);
    surface->processInput = false;
    surface->Canvas().FinishPainting();
    OnFillComplete.Invoke();
}
