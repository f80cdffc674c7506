/*
 * Builds the scene that tests of multi-part pictures run in. The constructor clears painting state
 * and sets up the camera, raycaster and event system; Open then adds a picture and steps the
 * harness until it has loaded, and ScreenAt turns a picture pixel into the screen point to touch.
 * The sprite, its collider and ScreenAt all use 100 pixels per world unit and have to change
 * together.
 */
#pragma once
#include <string>

#include "coloring/multipart/ColoringMultipleSprites.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/paint/PaintController.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/StrokeInputController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "support/Harness.h"

// A multi-part picture at the origin, seen by a camera two world units high, in a harness with
// a data folder of its own. Open() adds a picture (again, for a restart) and runs until its
// parts are built.
struct MultiPartScene {
    // Declared first, so it is built before the other members and destroyed after them.
    Harness h;
    Camera* camera = nullptr;
    Image art;

    explicit MultiPartScene(Image picturePixels) : art(std::move(picturePixels)) {
        // Called for its effect; the path it returns is not needed here.
        h.DataDir();
        Screen::SetSize(720, 1280);
        PaintController::Reset();
        StrokeInputController::Reset();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 1;
        cam->AddComponent<Physics2DRaycaster>();
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    template <class Configure>
    ColoringMultipleSprites* Open(const std::string& uniqueId, Configure&& configure) {
        auto sprite = Sprite::Create(Texture::FromImage(art, "art/coloring/six.png"), 100.f);
        SceneObject* picture = SceneObject::Create("Picture");
        picture->AddComponent<SpriteRenderer>()->sprite = sprite;
        picture->AddComponent<BoxCollider2D>()->size = {art.width / 100.f, art.height / 100.f};
        auto* c = picture->AddComponent<ColoringMultipleSprites>();
        c->UniqueId = uniqueId;
        // Runs before the harness takes its next step, so the settings are in place while the
        // picture loads.
        configure(*c);
        Ref<ColoringMultipleSprites> ref(c);
        // A picture that destroys itself while loading empties the Ref, which ends the wait
        // instead of calling Loaded() on a dead object.
        h.RunUntil([&] { return !ref || ref->Loaded(); }, 5);
        return c;
    }
    ColoringMultipleSprites* Open(const std::string& uniqueId) {
        return Open(uniqueId, [](ColoringMultipleSprites&) {});
    }

    // Takes picture pixels counted from the bottom left and aims at the pixel's centre. In a
    // picture 64 wide, x = 32 gives (32 + 0.5 - 32) / 100 = 0.005 world units right of the middle.
    Vector2 ScreenAt(float x, float y) const {
        const Vector3 s = camera->WorldToScreenPoint(
            {(x + 0.5f - art.width / 2) / 100.f, (y + 0.5f - art.height / 2) / 100.f, 0});
        return {s.x, s.y};
    }
};
