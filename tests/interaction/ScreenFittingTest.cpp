/*
 * Checks the components that scale, place or limit objects according to the screen, the camera or
 * the device's safe area. A fixture sets a screen size and a camera, objects are made inactive so
 * their fields can be filled in, and activating them and stepping frames lets the components work.
 * Pure calculations such as AnchorToSide::Place and AutoScale::ScaleFor are also tested directly
 * with tables of numbers. Screen size and safe insets are global state, so the fixture puts them
 * back when it is destroyed.
 */
#include <gtest/gtest.h>

#include "interaction/AnchorToSide.h"
#include "interaction/AutoScale.h"
#include "interaction/CameraLockAtPosition.h"
#include "interaction/DirectionalSafeArea.h"
#include "interaction/ExtendedSafeArea.h"
#include "interaction/FloatingEffect.h"
#include "interaction/PosAccToSceneSize.h"
#include "interaction/PosShifterBasedOnScreen.h"
#include "interaction/RestrictMovement.h"
#include "interaction/SafeHeightArea.h"
#include "interaction/ScaleControllerResolutionBased.h"
#include "interaction/ScreenScaler.h"
#include "interaction/WorldSpaceLayoutGroup.h"
#include "platform/anim/Tween.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace {
// A screen and a main camera at the origin's axis; restored for the next test.
struct ScreenFixture {
    Harness h;
    Camera* cam = nullptr;
    // The camera size is half the visible height in world units: 5.76 shows 11.52 units from top
    // to bottom, and at 720 x 1280 a width of 11.52 * 720 / 1280 = 6.48.
    explicit ScreenFixture(int w = 720, int hgt = 1280, float size = 5.76f) {
        Screen::SetSize(w, hgt);
        SceneObject* o = SceneObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({0, 0, -10});
        cam = o->AddComponent<Camera>();
        cam->orthographicSize = size;
    }
    ~ScreenFixture() {
        // The destructor body runs before the members are destroyed, so the harness still exists
        // while the globals are reset.
        Screen::SetSize(720, 1280);
        DeviceInfo::SetSafeInsets({});
    }
    // An inactive object, so fields are set before it wakes.
    SceneObject* Make(const std::string& name, Vector3 at = {0, 0, 0}) {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false);
        o->GetTransform()->SetPosition(at);
        return o;
    }
};
}  // namespace

// The app's three shapes of screen and the landscape ones the factors are tuned around.
TEST(ScreenFitting, AspectFactorsOfTheScalers) {
    struct Case {
        int w, h;
        float screenScaler, resolutionBased;
    };
    // The first factor agrees with the aspect ratio divided by 16:9, with 0.5 as its floor: 2400 x
    // 1080 gives 2.222 / 1.778 = 1.25, and 720 x 1280 gives 0.316, raised to 0.5. The second
    // agrees with the inverse, capped at 1.2: 1 / 1.25 = 0.8, while 1024 x 768 would give 1.333
    // and is cut to 1.2.
    for (const Case& c :
         {Case{2400, 1080, 1.25f, 0.8f}, Case{1920, 1080, 1.f, 1.f}, Case{1024, 768, 0.75f, 1.2f},
          Case{720, 1280, 0.5f, 1.2f}, Case{1080, 2400, 0.5f, 1.2f}, Case{1536, 2048, 0.5f, 1.2f}}) {
        ScreenFixture f(c.w, c.h);
        SceneObject* o = f.Make("Scaled");
        // A starting scale other than 1 shows that the factor multiplies the scale instead of
        // replacing it.
        o->GetTransform()->SetLocalScale({2, 2, 2});
        auto* scaler = o->AddComponent<ScreenScaler>();
        SceneObject* r = f.Make("ByResolution");
        r->AddComponent<ScaleControllerResolutionBased>();
        o->SetActive(true);
        r->SetActive(true);
        f.h.Step();
        EXPECT_NEAR(scaler->GetScaleFactor(), c.screenScaler, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(o->GetTransform()->LocalScale().x, 2 * c.screenScaler, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(r->GetTransform()->LocalScale().y, c.resolutionBased, 1e-4) << c.w << "x" << c.h;
        // Shown again and again: the factor applies to the scale it was created with.
        for (int i = 0; i < 3; ++i) {
            o->SetActive(false);
            o->SetActive(true);
        }
        // At 2400 x 1080 the scale must stay 2.5. Multiplying the current scale at each of the
        // four activations would give about 4.88.
        EXPECT_NEAR(o->GetTransform()->LocalScale().z, 2 * c.screenScaler, 1e-4) << c.w << "x" << c.h;
    }
}

TEST(ScreenFitting, PositionShiftDoesNotDriftWhenShownAgain) {
    ScreenFixture f(2400, 1080);
    SceneObject* o = f.Make("Shifted", {1, 2, 0});
    o->GetTransform()->SetLocalScale({2, 2, 2});
    o->AddComponent<PosShifterBasedOnScreen>();
    o->SetActive(true);
    // factor 1.25, shift = clamp(2 - 1.25, 0.5, 1) = 0.75, times 5.
    EXPECT_NEAR(o->GetTransform()->Position().y, 2 + 3.75f, 1e-4);
    o->SetActive(false);
    o->SetActive(true);
    // Adding the shift again at the second activation would give 9.5 instead of 5.75.
    EXPECT_NEAR(o->GetTransform()->Position().y, 2 + 3.75f, 1e-4);
    EXPECT_NEAR(o->GetTransform()->Position().x, 1, 1e-4);
}

TEST(ScreenFitting, AnchorToSidePlacesOnEdgesAndCorners) {
    using X = AnchorToSide::AnchorX;
    using Y = AnchorToSide::AnchorY;
    struct Case {
        X x;
        Y y;
        Vector2 half;
        Vector2 expected;
    };
    // Camera size 5, aspect 2, offset (-1, -1).
    const Case cases[] = {
        {X::Right, Y::Top, {0, 0}, {9, 4}},        {X::Left, Y::Bottom, {0, 0}, {-11, -6}},
        {X::Center, Y::Middle, {0, 0}, {-1, -1}},  {X::Right, Y::Top, {1, 0.5f}, {8, 3.5f}},
        {X::Left, Y::Top, {1, 0.5f}, {-10, 3.5f}}, {X::Center, Y::Bottom, {1, 0.5f}, {-1, -5.5f}},
    };
    // Size 5 and aspect 2 put the edges at 10 and 5. The half size pulls the object inwards and
    // the offset is then added with its own sign on every side: Right with half 1 gives 10 - 1 - 1
    // = 8, Left gives -10 + 1 - 1 = -10. Center and Middle ignore the half size.
    for (const Case& c : cases) {
        Vector2 p = AnchorToSide::Place(c.x, c.y, {-1, -1}, c.half, 5, 2);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5);
    }
    // Through the component, with the box's own size times the object's scale.
    ScreenFixture f(1000, 500, 5);
    SceneObject* o = f.Make("Anchored", {0, 0, 3});
    o->GetTransform()->SetLocalScale({2, 2, 1});
    auto* box = o->AddComponent<BoxCollider2D>();
    // 1 x 0.5 at scale 2 is 2 x 1 in the world, so the half size is {1, 0.5} and the result equals
    // the fourth row above. The depth of 3 must be left alone.
    box->size = {1, 0.5f};
    auto* anchor = o->AddComponent<AnchorToSide>();
    anchor->_anchorX = X::Right;
    anchor->_anchorY = Y::Top;
    anchor->_offset = {-1, -1};
    anchor->_useBoxColliderForOffset = true;
    anchor->_boxCollider = box;
    o->SetActive(true);
    f.h.Step();
    EXPECT_NEAR(o->GetTransform()->Position().x, 8, 1e-4);
    EXPECT_NEAR(o->GetTransform()->Position().y, 3.5f, 1e-4);
    EXPECT_NEAR(o->GetTransform()->Position().z, 3, 1e-4);
}

TEST(ScreenFitting, AutoScaleFitsAndClamps) {
    // Visible 20 x 10 units; an object of 4 x 4.
    struct Case {
        float match, percent, minScale, maxScale, expected;
    };
    // The fit is 20 / 4 = 5 by width and 10 / 4 = 2.5 by height, times the percentage. Match 0
    // takes the width, 1 the height, and 0.5 the plain average: (2.5 + 1.25) / 2 = 1.875. The last
    // row shows match held to at least 0; the two before it hit the largest and the smallest
    // scale.
    for (const Case& c : {Case{0, 0.5f, 0.25f, 10, 2.5f}, Case{1, 0.5f, 0.25f, 10, 1.25f},
                          Case{0.5f, 0.5f, 0.25f, 10, 1.875f}, Case{0, 1, 0.25f, 1, 1},
                          Case{1, 0.01f, 0.25f, 1, 0.25f}, Case{-3, 0.5f, 0.25f, 10, 2.5f}})
        EXPECT_NEAR(AutoScale::ScaleFor({4, 4}, 20, 10, c.match, c.percent, c.minScale, c.maxScale),
                    c.expected, 1e-5);
    // A zero width cannot be divided by, so the smallest scale is returned; an infinite ratio
    // would have been clamped to the largest one, 1.
    EXPECT_FLOAT_EQ(AutoScale::ScaleFor({0, 4}, 20, 10, 0, 1, 0.25f, 1), 0.25f);
}

// Sized from its box a frame later, then anchored with that size: the box's edge meets the screen's.
TEST(ScreenFitting, AutoScaleAnchorsAfterScalingFromTheBox) {
    ScreenFixture f(1000, 500, 5);
    SceneObject* o = f.Make("Board");
    o->GetTransform()->SetLocalScale({3, 3, 3});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {4, 2};
    auto* scale = o->AddComponent<AutoScale>();
    scale->_getSizeFromBoxCollider = true;
    scale->_boxCollider = box;
    scale->_scalePercent = 0.25f;
    scale->_maxScale = 5;
    auto* anchor = o->AddComponent<AnchorToSide>();
    anchor->_anchorX = AnchorToSide::AnchorX::Right;
    anchor->_useBoxColliderForOffset = true;
    anchor->_boxCollider = box;
    o->SetActive(true);
    // Scaling has to come before anchoring. An anchor that measured the box at the starting scale
    // would reserve a half width of 4 * 3 / 2 = 6, and the edge would miss x = 10.
    f.h.Step(3);
    EXPECT_NEAR(scale->GetScaleValue(), 0.25f * 20 / 4, 1e-4);
    EXPECT_NEAR(box->Bounds().xMax(), 10, 1e-3);
}

TEST(ScreenFitting, PositionFromTheVisibleWorld) {
    ScreenFixture f(1080, 1920);
    SceneObject* o = f.Make("Edge", {1, 1, 2});
    auto* p = o->AddComponent<PosAccToSceneSize>();
    p->isXPos = true;
    p->xOffset = -0.5f;
    o->SetActive(true);
    f.h.Step();
    // Half the visible width is 5.76 * 1080 / 1920 = 3.24, and the offset moves the object 0.5
    // back inside. Only isXPos is set, so y stays at 1.
    EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 3.24f - 0.5f, 1e-4);
    EXPECT_NEAR(o->GetTransform()->LocalPosition().y, 1, 1e-4);
}

namespace {
struct PanelFixture : ScreenFixture {
    SceneObject* canvas = nullptr;
    // The base constructor sets the screen size first, so the canvas is created on the screen
    // under test.
    PanelFixture(int w, int h) : ScreenFixture(w, h) {
        canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {720, 1280};
        scaler->matchWidthOrHeight = 0.5f;
    }
    template <class T>
    T* Panel(const std::string& name) {
        SceneObject* o = SceneObject::CreateWith<RectTransform>(name, canvas->GetTransform());
        // The panel stays inactive until the caller activates its owner, which leaves room to set
        // fields and callbacks first.
        o->SetActive(false);
        auto* p = o->AddComponent<T>();
        return p;
    }
    // Meant for panels made by Panel(): on an object with a plain transform the cast gives null.
    RectTransform* Rect(Component* c) { return dynamic_cast<RectTransform*>(c->GetTransform()); }
};
}  // namespace

// A notch of 90 px at the top and a home bar of 40 px at the bottom, on the app's three screens.
TEST(ScreenFitting, SafeAreaPanelsFollowTheDevicesSafeArea) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1080, 2400}, std::pair{1536, 2048}}) {
        PanelFixture f(w, h);
        // The insets are given as left, top, right, bottom. At 720 x 1280 the anchors become 40 /
        // 1280 = 0.03125 and 1190 / 1280 = 0.9297.
        DeviceInfo::SetSafeInsets({0, 90, 0, 40});
        auto* full = f.Panel<ExtendedSafeArea>("Full");
        auto* across = f.Panel<ExtendedSafeArea>("Across");
        across->safeAreaType = ExtendedSafeArea::SafeAreaType::Width;
        auto* height = f.Panel<SafeHeightArea>("Height");
        std::vector<float> margins;
        height->OnBottomMarginChanged = [&](float m) { margins.push_back(m); };
        for (Component* c : {static_cast<Component*>(full), static_cast<Component*>(across),
                             static_cast<Component*>(height)})
            c->Owner()->SetActive(true);
        f.h.Step(3);
        const float top = (h - 90.f) / h, bottom = 40.f / h;
        EXPECT_NEAR(f.Rect(full)->AnchorMin().y, bottom, 1e-5) << w;
        EXPECT_NEAR(f.Rect(full)->AnchorMax().y, top, 1e-5) << w;
        EXPECT_NEAR(f.Rect(full)->AnchorMax().x, 1, 1e-5) << w;
        EXPECT_NEAR(f.Rect(across)->AnchorMin().y, 0.5f, 1e-5) << w;  // kept as laid out
        EXPECT_NEAR(f.Rect(height)->AnchorMax().y, top, 1e-5) << w;
        // Three frames bring at least three calls although the insets do not change, so a listener
        // must cope with the same margin being reported repeatedly.
        EXPECT_GE(margins.size(), 3u);
        EXPECT_FLOAT_EQ(margins.back(), 40);
        // Applied once while it stays the same; a new one (the device turned) the next frame.
        EXPECT_EQ(
            f.h.CountLogged("New safe area applied to Full: x=0, y=40, w=" + std::to_string(w) +
                            ", h=" + std::to_string(h - 130) + " on full extents w=" + std::to_string(w)),
            1)
            << w;
        DeviceInfo::SetSafeInsets({60, 0, 0, 0});
        f.h.Step();
        EXPECT_NEAR(f.Rect(full)->AnchorMin().x, 60.f / w, 1e-5) << w;
        EXPECT_NEAR(f.Rect(full)->AnchorMax().y, 1, 1e-5) << w;
        // The shorter text matches both messages, the first and the one for the turned device, so
        // exactly one was added.
        EXPECT_EQ(f.h.CountLogged("New safe area applied to Full"), 2) << w;
    }
}

TEST(ScreenFitting, ExtendedSafeAreaWithoutARectangleLogsOnce) {
    ScreenFixture f;
    // Make gives the object a plain transform, so the component has no rectangle to work on. Five
    // frames must still leave a single message.
    SceneObject* o = f.Make("Plain");
    o->AddComponent<ExtendedSafeArea>();
    o->SetActive(true);
    f.h.Step(5);
    EXPECT_EQ(f.h.CountLogged("RectTransform component is missing"), 1);
    EXPECT_FALSE(f.h.Logged("New safe area applied"));
}

TEST(ScreenFitting, DirectionalSafeAreaGrowsByOneInsetInCanvasUnits) {
    using T = DirectionalSafeArea::Type;
    struct Case {
        T type;
        Vector2 grown;  // in screen pixels, before conversion
    };
    // 1080 x 2400 with match 0.5: scale = sqrt(1.5 * 1.875).
    const float scale = std::sqrt(1.5f * 1.875f);
    for (const Case& c :
         {Case{T::Top, {0, 40}}, Case{T::Bottom, {0, 90}}, Case{T::Left, {20, 0}}, Case{T::Right, {30, 0}}}) {
        PanelFixture f(1080, 2400);
        DeviceInfo::SetSafeInsets({20, 90, 30, 40});
        auto* bar = f.Panel<DirectionalSafeArea>("Bar");
        bar->type = c.type;
        f.Rect(bar)->SetSizeDelta({100, 50});
        bar->Owner()->SetActive(true);
        f.h.Step(3);
        EXPECT_NEAR(bar->_offset, scale, 1e-4);
        // Insets are in screen pixels and sizeDelta in canvas units, hence the division: Left
        // grows from 100 to 100 + 20 / 1.677 = 111.93.
        EXPECT_NEAR(f.Rect(bar)->SizeDelta().x, 100 + c.grown.x / scale, 1e-3);
        EXPECT_NEAR(f.Rect(bar)->SizeDelta().y, 50 + c.grown.y / scale, 1e-3);
    }
}

TEST(ScreenFitting, WorldRowsAndColumnsCentreTheirChildren) {
    ScreenFixture f;
    SceneObject* row = f.Make("Row");
    row->AddComponent<WorldSpaceHorizontalLayoutGroup>()->_itemSize = 2;
    SceneObject* column = f.Make("Column");
    column->AddComponent<WorldSpaceVerticalLayoutGroup>()->_itemSize = 2;
    for (int i = 0; i < 3; ++i) {
        SceneObject::Create("r" + std::to_string(i), row->GetTransform());
        SceneObject::Create("c" + std::to_string(i), column->GetTransform());
    }
    row->SetActive(true);
    column->SetActive(true);
    f.h.Step();
    auto xs = [](SceneObject* g, bool y) {
        std::vector<float> v;
        for (int i = 0; i < g->GetTransform()->ChildCount(); ++i) {
            Vector3 p = g->GetTransform()->GetChild(i)->LocalPosition();
            v.push_back(y ? p.y : p.x);
        }
        return v;
    };
    // Child i of n sits at (i - (n - 1) / 2) * _itemSize, so three children of size 2 give -2, 0,
    // 2 and four give -3, -1, 1, 3. These values are exact in float, which is why the lists can be
    // compared for equality.
    EXPECT_EQ(xs(row, false), (std::vector<float>{-2, 0, 2}));
    EXPECT_EQ(xs(column, true), (std::vector<float>{-2, 0, 2}));
    SceneObject::Create("r3", row->GetTransform());
    // A child added while the group is active is laid out on the next frame, and the others move
    // to keep the row centred.
    f.h.Step();
    EXPECT_EQ(xs(row, false), (std::vector<float>{-3, -1, 1, 3}));
}

TEST(ScreenFitting, RestrictMovementClampsInTheFrameATweenMovedIt) {
    ScreenFixture f;
    SceneObject* o = f.Make("Kept");
    auto* keep = o->AddComponent<RestrictMovement>();
    keep->MinimumX = -5, keep->MaximumX = 5, keep->MinimumY = -1, keep->MaximumY = 1;
    o->SetActive(true);
    f.h.Step();
    // A tween of zero length jumps to its end in the next frame. The clamp has to run after it in
    // that same frame: x goes from 7 to 5 and y from 3 to 1, while z has no limit and keeps 2.
    Tween::Move(o->GetTransform(), {7, 3, 2}, 0.f);
    f.h.Step();
    EXPECT_EQ(o->GetTransform()->Position(), Vector3(5, 1, 2));
}

TEST(ScreenFitting, FloatingAndTheCameraLock) {
    // The angle adds up to 3.75 radians, whose sine is about -0.572, so the expected height is
    // about 1.714.
    EXPECT_NEAR(FloatingEffect::Height(2, 0.5f, 3, 0.25f, 1.0), 2 + 0.5f * std::sin(0.25f + 0.5f + 3.f),
                1e-5);
    ScreenFixture f;
    SceneObject* bob = f.Make("Bob", {1, 2, 3});
    auto* effect = bob->AddComponent<FloatingEffect2D>();
    effect->amplitude = 0.5f;
    bob->SetActive(true);
    f.h.Advance(0.5f);
    Vector3 p = bob->GetTransform()->Position();
    // The expected height uses the game time of the frame just run, so it must be read before
    // another step. The object's starting y of 2 is the base.
    EXPECT_NEAR(p.y, FloatingEffect::Height(2, 0.5f, 1, 0, Time::TimeD()), 1e-4);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 3);

    SceneObject* target = f.Make("Target", {4, 5, 0});
    target->SetActive(true);
    SceneObject* rig = f.Make("Rig");
    auto* vcam = rig->AddComponent<VirtualCamera>();
    vcam->follow = target->GetTransform();
    auto* lock = rig->AddComponent<CameraLockAtPosition>();
    lock->LockY = true;
    lock->CameraPosition = {0, -1, -10};
    rig->SetActive(true);
    f.h.Step();
    // The main camera follows the target to x = 4, and CameraPosition.x goes unused because only
    // LockY is set. Without the lock y would follow the target's 5 instead of staying at -1.
    EXPECT_EQ(f.cam->GetTransform()->Position(), Vector3(4, -1, -10));
}
