/*
 * Answers a tap on a picture with a decorative splash and, after a delay, a real stamp of paint.
 * SetUp prepares the surface, its mask and the optional line layer, and taps are ignored until it
 * sets _loaded. Tap packs the splash and the stamp into one callback, run by the cursor if there
 * is one or directly if not. The callback spawns the splash and starts the delayed routine that
 * ends in Stamp, where stamps are counted and the events raised.
 */
#include "coloring/tap/TapColoring.h"

#include "coloring/FilterTexture.h"
#include "coloring/PicturePointer.h"
#include "coloring/aids/CursorController.h"
#include "platform/anim/RenderTweens.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/TexturePixels.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

TapColoring* TapColoring::_instance = nullptr;

void TapColoring::Reflect(ClassBuilder<TapColoring>& t) {
    t.Field("splashTemplate", &TapColoring::splashTemplate)
        .Field("fakeSplashParent", &TapColoring::fakeSplashParent)
        .Field("targetBrushSize", &TapColoring::targetBrushSize)
        .Range(0, 20)
        .Field("FillDuration", &TapColoring::FillDuration)
        .Seconds(10)
        .Field("splashFadeDelay", &TapColoring::splashFadeDelay)
        .Seconds(10)
        .Field("splashFadeTime", &TapColoring::splashFadeTime)
        .Seconds(10)
        .Field("brushTexture", &TapColoring::brushTexture)
        .Field("paintColor", &TapColoring::paintColor)
        .Field("keepLinesOnTop", &TapColoring::keepLinesOnTop)
        .Field("stampsToFinish", &TapColoring::stampsToFinish)
        .Count(1000)
        .Field("OnStamp", &TapColoring::OnStamp)
        .Field("OnPictureDone", &TapColoring::OnPictureDone);
}

void TapColoring::Awake() {
    // The first instance holds the slot; later ones leave it alone, and OnDestroy clears it just
    // for its holder. Another living instance does not move up when the holder goes.
    if (!_instance) _instance = this;
    _spriteRenderer = GetComponent<SpriteRenderer>();
    if (_spriteRenderer) _sprite = _spriteRenderer->sprite;
    _mainCamera = Camera::Main();
    PicturePointer::Listen(this, [this](Vector2 screen) { Tap(screen); });
}

void TapColoring::Start() {
    StartRoutine(SetUp());
}

void TapColoring::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

Routine TapColoring::SetUp() {
    _loaded = false;
    if (!_spriteRenderer || !_sprite) {
        LogSink::Error("TapColoring on '" + Name() + "': no sprite renderer with a picture on its object");
        co_return;
    }
    PaintSurface* surface = paintManager.Get();
    // A surface assigned beforehand is reused, and one is added to this object when none was.
    if (!surface) {
        surface = Owner()->AddComponent<PaintSurface>();
        paintManager = surface;
    }
    surface->objectForPainting = Owner();
    auto material = Material::Create("Sprites/AlphaMask");
    if (keepLinesOnTop) {
        // The picture's own alpha confines the paint to the picture, and its dark lines go on a
        // layer of their own above the paint.
        material->SetTexture("_MaskTex", _sprite->GetTexture());
        const uint8_t black[4] = {0, 0, 0, 255};
        const Image lines = FilterTexture(_sprite->GetPixels(), black, 100).GetTexture();
        SceneObject* layer = SceneObject::Create("Lines", GetTransform());
        auto* r = layer->AddComponent<SpriteRenderer>();
        // The same pivot and pixels per unit as the picture make the lines fall exactly over it at
        // any scale.
        r->sprite = Sprite::Create(Texture::FromImage(lines, "Tap lines " + Name()),
                                   Rect{0, 0, float(lines.width), float(lines.height)}, _sprite->Pivot(),
                                   _sprite->PixelsPerUnit());
        r->sortingLayerName = _spriteRenderer->sortingLayerName;
        // One step above the picture in the same sorting layer: a picture at order 5 puts its
        // lines at 6.
        r->sortingOrder = _spriteRenderer->sortingOrder + 1;
    }
    surface->sourceMaterial = material;
    surface->shaderTextureName = "_MainTex";
    Ref<PaintSurface> ready = surface;
    co_await Wait::Until([ready] { return !ready || ready->IsInitialized(); });
    if (!ready) co_return;
    ready->processInput = false;
    // The texture is turned into brush pixels once, here; this class does not read brushTexture
    // again, so a later change to the field has no effect through it.
    if (brushTexture) ready->Brush().texture = TexturePixels(brushTexture);
    _loaded = true;
}

void TapColoring::Tap(Vector2 screen) {
    if (!_loaded) return;
    // The cursor may run the callback well after the tap, when this component could be gone, so it
    // holds a Ref and tests it first.
    Ref<TapColoring> self(this);
    // Copied at the tap, so choosing another paint while the crayon is still on its way does not
    // recolour this splash or its stamp.
    const Color colour = paintColor;
    auto splash = [self, screen, colour] {
        if (!self) return;
        const Camera* camera = self->_mainCamera ? self->_mainCamera.Get() : Camera::Main();
        if (!camera) return;
        Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        // The splash is placed in the picture's 2D plane, so the depth that came from the camera
        // is dropped.
        world.z = 0;
        self->SpawnFakeSplash(world, colour);
        self->OnDownMethod(screen, colour);
    };
    if (CursorController* cursor = CursorController::Instance())
        cursor->CursorClickButton(splash);
    else
        splash();
}

void TapColoring::SpawnFakeSplash(Vector3 position, Color colour) {
    const Template* t = splashTemplate.Get();
    if (!t) {
        LogSink::Error("TapColoring on '" + Name() + "': no splash template");
        return;
    }
    Transform* parent = fakeSplashParent ? fakeSplashParent.Get() : GetTransform();
    SceneObject* splash = Instantiate(*t, {position.x, position.y, 0}, Quaternion(1, 0, 0, 0), parent);
    if (!splash) return;
    // With the default times the splash is full size at 0.3 s, starts to fade at 1 s and is
    // destroyed at 1.5 s. The stamp waits for the same splashFadeDelay, so the paint appears as
    // the splash begins to fade.
    Tween::Scale(splash->GetTransform(), targetBrushSize, FillDuration);
    auto* renderer = splash->GetComponent<SpriteRenderer>();
    if (!renderer) return;
    renderer->color = colour;
    // The splash can be destroyed by other means before the fade ends, for instance along with its
    // parent, so the callback checks a Ref.
    Ref<SceneObject> gone = splash;
    Tween::Fade(renderer, 0.f, splashFadeTime).SetDelay(splashFadeDelay).OnComplete([gone] {
        if (gone) Destroy(gone.Get());
    });
}

void TapColoring::OnDownMethod(Vector2 screen, Color colour) {
    // The lambda takes parameters and captures nothing on purpose. A coroutine copies its
    // parameters into its own frame, while captures live in the lambda object, which is destroyed
    // at the end of this statement, long before the wait is over.
    StartRoutine([](TapColoring* self, Vector2 at, Color c) -> Routine {
        co_await Wait::Seconds{self->splashFadeDelay};
        PaintSurface* surface = self->paintManager.Get();
        // Looked up after the wait, not before it, as the surface may have gone in the meantime.
        if (!surface || !surface->IsInitialized()) co_return;
        surface->Brush().color = c;
        // SetUp left input off, and it is on just for the length of the stamp, so dragging a
        // finger paints nothing.
        surface->processInput = true;
        self->Stamp(at);
        surface->processInput = false;
    }(this, screen, colour));
}

void TapColoring::Stamp(Vector2 screen) {
    PaintSurface* surface = paintManager.Get();
    surface->Brush().size = targetBrushSize;
    // The brush's shape is kept aside and put back with the size after stamping, so each tap
    // starts from the same brush.
    const auto shape = surface->Brush().texture;
    surface->StampAtScreen(screen, 1.f);
    surface->SetHistoryEnabled(false);
    surface->StampAtScreen(screen, 1.f);
    surface->Brush().texture = shape;
    surface->Brush().size = targetBrushSize;
    // Both stamps above land on the same point and count as one.
    ++_stamps;
    OnStamp.Invoke();
    // Equality raises the event a single time: with stampsToFinish at 3 the third stamp raises it,
    // and the fourth and fifth do not.
    if (stampsToFinish > 0 && _stamps == stampsToFinish) OnPictureDone.Invoke();
}
