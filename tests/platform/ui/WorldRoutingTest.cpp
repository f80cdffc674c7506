/*
 * Checks which object gets a touch when colliders, sprites and UI lie under the finger.
 * WorldFixture adds a camera with a physics raycaster to the canvas and event system of UiFixture,
 * and the boxes log their callbacks into PointerLog's shared list. Take empties that list, so an
 * expectation covers just the touches since the last Take.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Physics2DRaycaster.h"

namespace {
// A main camera 12.8 units tall (100 pixels per unit, origin at the screen centre) that lets
// colliders take pointer events.
struct WorldFixture : UiFixture {
    // The base has already set a 720x1280 screen, so a half height of 6.4 gives 1280 / 12.8 = 100
    // pixels per unit.
    WorldFixture() {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 6.4f;
        raycaster = cam->AddComponent<Physics2DRaycaster>();
    }
    // A 2x2 box at `at`; with `order` >= 0 a sprite renderer sorts it.
    static SceneObject* Box(const std::string& name, Vector3 at, int order, bool log = true) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        if (order >= 0) o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        if (log) o->AddComponent<PointerLog>();
        return o;
    }
    // Two frames see the tap through, so the callers can read Down, Up and Click straight after
    // it.
    void TapWorld(Vector3 p) {
        finger.TapWorld(p);
        h.Step(2);
    }
    Physics2DRaycaster* raycaster = nullptr;
};
using V = std::vector<std::string>;

TEST(WorldRouting, TheColliderWhoseRendererSortsInFrontTakesTheTap) {
    WorldFixture f;
    WorldFixture::Box("High", {0, 0, 0}, 5);
    WorldFixture::Box("Low", {1, 0, 0}, 0);  // made later, sorts behind
    WorldFixture::Box("Near", {-1.5f, 3, -1}, 0);
    WorldFixture::Box("Far", {-1, 3, 2}, 0);
    f.h.Step();
    // x = 0.5 lies in both High (-1 to 1) and Low (0 to 2), so the sorting order decides.
    f.TapWorld({0.5f, 0, 0});
    // Near and Far overlap here with equal sorting orders, so depth decides: z = -1 is closer to
    // the camera at z = -10 than z = 2.
    f.TapWorld({-1.2f, 3, 0});
    EXPECT_EQ(PointerLog::Take(),
              (V{"High:Down", "High:Up", "High:Click", "Near:Down", "Near:Up", "Near:Click"}));
    f.TapWorld({1.5f, 0, 0});
    EXPECT_EQ(PointerLog::Take(), (V{"Low:Down", "Low:Up", "Low:Click"}));
    // A collider under the finger does not count here; the panel in the next test does.
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject());
}

TEST(WorldRouting, UIIsAboveTheWorldAndAChildColliderRoutesToItsParent) {
    WorldFixture f;
    SceneObject* draggable = WorldFixture::Box("Draggable", {0, 0, 0}, 0);
    SceneObject* handle = SceneObject::Create("Interaction Collider", draggable->GetTransform());
    // The child's box spans x 2.5 to 3.5, clear of the parent's -1 to 1, so a tap at x = 3 can hit
    // the child alone. The child has no handlers, so the events go to the parent.
    handle->GetTransform()->SetLocalPosition({3, 0, 0});
    handle->AddComponent<BoxCollider2D>()->size = {1, 1};
    UiFixture::ImageBox(f.canvas, "Panel", {0, 0, 720, 300});  // the bottom of the screen
    f.h.Step();
    f.TapWorld({3, 0, 0});
    EXPECT_EQ(PointerLog::Take(), (V{"Draggable:Down", "Draggable:Up", "Draggable:Click"}));
    draggable->GetTransform()->SetPosition({0, -5, 0});  // under the panel now
    // World y = -5 is pixel 640 - 500 = 140, inside the panel's 0 to 300.
    f.TapWorld({0, -5, 0});
    EXPECT_EQ(PointerLog::Take(), (V{"Panel:Down", "Panel:Up", "Panel:Click"}));
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject());  // still, in the frame it ended
    f.h.Step();
    EXPECT_FALSE(EventSystem::Current()->IsPointerOverGameObject());
    // Pressed in the world, released over the UI: the release still goes to the collider.
    draggable->GetTransform()->SetPosition({0, 0, 0});
    f.finger.DownWorld({0, 0, 0});
    f.h.Step();
    f.finger.MoveWorld({0, -5, 0});
    f.h.Step();
    f.finger.UpWorld({0, -5, 0});
    f.h.Step();
    // No Click, because the finger was lifted over a different object from the one it pressed.
    EXPECT_EQ(PointerLog::Take(), (V{"Draggable:Down", "Draggable:Up"}));
}

TEST(WorldRouting, OnlyAnEnabledRaycasterAndTheLayersItTakesLetCollidersTakeTouches) {
    WorldFixture f;
    SceneObject* thing = WorldFixture::Box("Thing", {0, 0, 0}, 0);
    thing->SetLayer(5);
    f.raycaster->SetEnabled(false);
    f.h.Step();
    f.TapWorld({0, 0, 0});
    EXPECT_TRUE(PointerLog::Take().empty());
    f.raycaster->SetEnabled(true);
    // All bits set but bit 5, the layer the box is on.
    f.raycaster->eventMask = ~(1 << 5);
    f.TapWorld({0, 0, 0});
    EXPECT_TRUE(PointerLog::Take().empty());
    f.raycaster->eventMask = ~0;
    f.TapWorld({0, 0, 0});
    EXPECT_EQ(PointerLog::Take(), (V{"Thing:Down", "Thing:Up", "Thing:Click"}));
}
}  // namespace
