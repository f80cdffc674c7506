#pragma once
#include <memory>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Template.h"

class Camera;
class PaintSurface;
class Sprite;
class SpriteRenderer;
class Texture;

// Tap-to-splash painting on a picture: a decorative splash grows at the tap and fades, and a
// real stamp of paint lands on the picture when the splash has had its moment. The picture's
// object carries the painting surface; the picture's own lines can be kept on top of the paint.
//
// A tap on the picture goes through the crayon cursor when the scene has one (the crayon glides
// to the finger, then the splash comes), otherwise straight to the splash.
class TapColoring : public Component {
public:
    TemplateRef splashTemplate;  // the decorative splash, with a sprite renderer
    Ref<Transform> fakeSplashParent;
    Ref<PaintSurface> paintManager;
    float targetBrushSize = 0.1f;  // stamp radius in world units, and the splash's final scale
    float FillDuration = 0.3f;
    float splashFadeDelay = 1;
    float splashFadeTime = 0.5f;
    // Ours: the stamp's shape (alpha); round without one.
    std::shared_ptr<Texture> brushTexture;
    // Ours: the colour a tap paints with (the activity's palette sets it).
    Color paintColor = Color::Hex(0xFF5A5F);
    // Ours: paint only on the picture's opaque pixels, and keep its dark lines above the paint.
    bool keepLinesOnTop = false;
    // Ours: stamps that make the picture done (0: never done).
    int stampsToFinish = 0;
    // A stamp has landed; the picture is done (raised once, after stampsToFinish stamps).
    Event<> OnStamp;
    Event<> OnPictureDone;

    bool Loaded() const { return _loaded; }
    int Stamps() const { return _stamps; }
    // The first TapColoring made and still alive.
    static TapColoring* instance() { return _instance; }

    // A splash at a world position, growing, tinted, fading and gone.
    void SpawnFakeSplash(Vector3 position, Color colour);
    // The real stamp at a screen position, after splashFadeDelay.
    void OnDownMethod(Vector2 screen, Color colour);
    // A finger on the picture: the splash and the stamp at that point, through the cursor if any.
    void Tap(Vector2 screen);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<TapColoring>& t);
    static void ResetStatics() { _instance = nullptr; }

private:
    Routine SetUp();
    void Stamp(Vector2 screen);

    bool _loaded = false;
    int _stamps = 0;
    Ref<SpriteRenderer> _spriteRenderer;
    std::shared_ptr<Sprite> _sprite;
    Ref<Camera> _mainCamera;
    static TapColoring* _instance;
};
