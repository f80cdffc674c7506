#pragma once
#include <string>

#include "coloring/ColoringManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/paint/PaintController.h"
#include "platform/paint/PaintSurface.h"
#include "platform/paint/StrokeInputController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "support/Harness.h"

// A picture at the origin with its paint board, a camera showing two world units across the
// screen's height (6.4 screen pixels per picture pixel at 100 pixels per unit), and an event
// system that routes the picture's pointer events through its collider.
struct ColoringScene {
    Harness h;
    Camera* camera = nullptr;
    SceneObject* picture = nullptr;
    SceneObject* board = nullptr;
    PaintSurface* boardSurface = nullptr;
    ColoringManager* manager = nullptr;
    Image art;

    template <class Configure>
    ColoringScene(Image picturePixels, Configure&& configure) : art(std::move(picturePixels)) {
        Screen::SetSize(720, 1280);
        PaintController::Reset();
        StrokeInputController::Reset();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 1;
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();

        auto sprite = Sprite::Create(Texture::FromImage(art, "line art"), 100.f);
        picture = SceneObject::Create("Picture");
        picture->AddComponent<SpriteRenderer>()->sprite = sprite;
        board = SceneObject::Create("PaintBoard", picture->GetTransform());
        auto* boardRenderer = board->AddComponent<SpriteRenderer>();
        boardRenderer->sprite = sprite;
        boardRenderer->sortingOrder = 1;
        boardSurface = board->AddComponent<PaintSurface>();
        boardSurface->sourceMaterial = Material::Create("Sprites/AlphaMask");
        picture->AddComponent<BoxCollider2D>()->size = {art.width / 100.f, art.height / 100.f};
        manager = picture->AddComponent<ColoringManager>();
        cam->AddComponent<Physics2DRaycaster>();
        configure(*manager);
        h.Step();
    }
    explicit ColoringScene(Image picturePixels)
        : ColoringScene(std::move(picturePixels), [](ColoringManager&) {}) {}

    // The screen point over the centre of picture pixel (x, y).
    Vector2 ScreenAt(float x, float y) const {
        const Vector3 s =
            camera->WorldToScreenPoint({(x - art.width / 2) / 100.f, (y - art.height / 2) / 100.f, 0});
        return {s.x, s.y};
    }
    void Tap(float x, float y) { manager->PointerDown(ScreenAt(x, y)), manager->PointerUp(); }
};

// 64x50 with a frame and grid lines two pixels wide: six cells, numbered in scan order
// (bottom row left to right, then the top row).
inline Image SixCells() {
    Image img(64, 50, 0xFFFFFFFF);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool line = x < 2 || (x >= 21 && x <= 22) || (x >= 42 && x <= 43) || x >= 62 || y < 2 ||
                              (y >= 24 && y <= 25) || y >= 48;
            if (line) std::fill_n(img.At(x, y), 3, uint8_t(20));
        }
    return img;
}
// Pixels at the middle of each cell.
inline const Vector2Int kCellMiddle[6] = {{11, 12}, {32, 12}, {52, 12}, {11, 36}, {32, 36}, {52, 36}};
