/*
 * Checks which of several overlapping sprites is visible by rendering frames and reading a pixel
 * back. The first test is a table: each row builds a small scene in a lambda and names the colour
 * expected on top, with one RenderProbe serving all rows. The other tests change the global layer
 * list between frames and set it from a JSON template. A probe has to report Ready before anything
 * is drawn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
const Color kRed = Color::Hex(0xFF0000), kGreen = Color::Hex(0x00FF00), kBlue = Color::Hex(0x0000FF);
// Packed as red, green, blue, alpha from the top byte down, so opaque red is 0xFF0000FF.
constexpr uint32_t kRedPx = 0xFF0000FF, kGreenPx = 0x00FF00FF, kBluePx = 0x0000FFFF;

struct Case {
    const char* name;
    std::function<void()> build;  // overlapping squares at the origin
    uint32_t onTop;
};
}  // namespace

TEST(Sorting, WhatDrawsOnTop) {
    const Case cases[] = {
        {"the later sorting layer wins over any order",
         [] {
             // Back, Default and Front get indices 0, 1 and 2. Red has the lowest order (-50
             // against 100) and is created first, so neither order nor hierarchy could put it on
             // top; only its layer can.
             SortingLayers::SetOrder({"Back", "Default", "Front"});
             RenderProbe::MakeSquare("front", {0, 0, 0}, kRed, 2, "Front", -50);
             RenderProbe::MakeSquare("back", {0, 0, 0}, kBlue, 2, "Back", 100);
             RenderProbe::MakeSquare("default", {0, 0, 0}, kGreen, 2, "Default", 100);
         },
         kRedPx},
        {"a higher order in the same layer wins",
         [] {
             // The winner is created first: if order were ignored, the hierarchy rule would show
             // blue instead.
             RenderProbe::MakeSquare("two", {0, 0, 0}, kGreen, 2, "Default", 2);
             RenderProbe::MakeSquare("one", {0, 0, 0}, kBlue, 2, "Default", 1);
         },
         kGreenPx},
        {"at equal order the nearer one (smaller z) wins",
         [] {
             // Layer and order tie at their defaults, and the near square is created first, so
             // only z can lift it above the far one.
             RenderProbe::MakeSquare("near", {0, 0, -1}, kBlue, 2);
             RenderProbe::MakeSquare("far", {0, 0, 1}, kRed, 2);
         },
         kBluePx},
        {"otherwise the later one in the hierarchy wins",
         [] {
             RenderProbe::MakeSquare("first", {0, 0, 0}, kRed, 2);
             RenderProbe::MakeSquare("second", {0, 0, 0}, kGreen, 2);
         },
         kGreenPx},
        {"a sorting group sorts its subtree as one unit",
         [] {
             // Without the groups the blue child (order 100) would cover the red one (order -100).
             SceneObject* a = SceneObject::Create("GroupA");
             a->AddComponent<SortingGroup>()->sortingOrder = 0;
             SceneObject* b = SceneObject::Create("GroupB");
             // The groups compete with 1 against 0, so b's subtree covers a's whatever orders the
             // children have.
             b->AddComponent<SortingGroup>()->sortingOrder = 1;
             RenderProbe::MakeSquare("a child", {0, 0, 0}, kBlue, 2, "Default", 100)
                 ->GetTransform()
                 ->SetParent(a->GetTransform());
             RenderProbe::MakeSquare("b child", {0, 0, 0}, kRed, 2, "Default", -100)
                 ->GetTransform()
                 ->SetParent(b->GetTransform());
         },
         kRedPx},
        {"inside a group, members sort by their own layer and order",
         [] {
             SceneObject* g = SceneObject::Create("Group");
             g->AddComponent<SortingGroup>();
             // Created first yet expected on top, so order 5 against 4 decides and not the
             // hierarchy.
             RenderProbe::MakeSquare("top", {0, 0, 0}, kGreen, 2, "Default", 5)
                 ->GetTransform()
                 ->SetParent(g->GetTransform());
             RenderProbe::MakeSquare("under", {0, 0, 0}, kBlue, 2, "Default", 4)
                 ->GetTransform()
                 ->SetParent(g->GetTransform());
         },
         kGreenPx},
    };
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    for (const Case& c : cases) {
        // Made anew for each row: all squares cover the origin, so leftovers from an earlier row
        // could hide the colour under test.
        Harness h;
        SCOPED_TRACE(c.name);
        RenderProbe::MakeCamera();
        c.build();
        Image frame = RenderProbe::RenderNow();
        EXPECT_EQ(Hex(PixelAtWorld(frame, {0.2f, 0.2f, 0})), Hex(c.onTop));
    }
}

TEST(Sorting, ReorderingLayersTakesEffectNextFrameAndUnknownLayersDrawAsDefault) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    // Sky is index 0 and Default index 1, so ground with order 0 covers sky with order 10.
    // Swapping the list below reverses this without touching either square.
    SortingLayers::SetOrder({"Sky", "Default"});
    RenderProbe::MakeSquare("sky", {0, 0, 0}, kBlue, 2, "Sky", 10);
    RenderProbe::MakeSquare("ground", {0, 0, 0}, kGreen, 2, "Default", 0);
    EXPECT_EQ(Hex(PixelAtWorld(RenderProbe::RenderNow(), {0, 0, 0})), Hex(kGreenPx));
    SortingLayers::SetOrder({"Default", "Sky"});
    EXPECT_EQ(Hex(PixelAtWorld(RenderProbe::RenderNow(), {0, 0, 0})), Hex(kBluePx));

    // A misspelt layer ("Front UI Overlay" with one space) draws as Default, with one warning.
    SortingLayers::SetOrder({"Default", "Front  UI Overlay"});
    auto* misspelt = RenderProbe::MakeSquare("misspelt", {0, 0, 0}, kRed, 2, "Front UI Overlay", 20);
    (void)misspelt;
    // Two frames, so that a warning repeated per frame would be counted twice.
    RenderProbe::RenderNow();
    RenderProbe::RenderNow();
    EXPECT_EQ(h.CountLogged("sorting layer 'Front UI Overlay' is not configured"), 1);
    // Default order 20 beats Default order 0; "Sky" no longer exists and also draws as Default.
    EXPECT_EQ(Hex(PixelAtWorld(RenderProbe::RenderNow(), {0, 0, 0})), Hex(kRedPx));
}

TEST(Sorting, ContentConfiguresLayersAndRendererFields) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    auto t = Template::FromText(R"({
        "name": "Root",
        "components": [ { "type": "SortingLayerSettings", "layers": ["Background", "Default", "Characters"] } ],
        "children": [
            { "name": "Hero", "components": [
                { "type": "SpriteRenderer", "sprite": { "texture": "/dev/null" }, "sortingLayer": "Characters" } ] }
        ]
    })",
                                "inline.json");
    ASSERT_TRUE(t);
    SceneObject* root = Instantiate(*t);
    ASSERT_TRUE(root);
    // No frame has been rendered yet, so the layers must be applied by the time Instantiate
    // returns.
    EXPECT_EQ(SortingLayers::Order(), (std::vector<std::string>{"Background", "Default", "Characters"}));
    auto* hero = root->FindPath("Hero")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->sortingLayerName, "Characters");
    EXPECT_EQ(hero->SortingLayerIndex(), 2);
    // The unreadable picture is reported with the document and line, and the renderer stays empty.
    EXPECT_TRUE(h.Logged("inline.json:6"));
    EXPECT_EQ(hero->sprite, nullptr);
}
