/*
 * Replays scripted touches on small UI scenes and compares the names of the events received, in
 * order, with an expected list. Each table row supplies a scene builder, the touches and that
 * list; the parameterised test builds the scene on a fresh fixture, runs one frame, empties the
 * shared log and then sends the touches. Handlers write to the log as "Object:Event", so a
 * missing, extra or reordered event fails the row. The last test leaves the log aside and collects
 * what listeners added to an EventTrigger hear over two taps.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace {
using V = std::vector<std::string>;

struct Touch {
    enum Kind { Down, Move, Up } kind;
    Vector2 at;
};

// One row of the table. `expected` is compared whole and in order, so an empty list asserts that
// nobody heard anything. `name` also becomes the test's name, so it must stay unique once its
// punctuation is replaced.
struct RoutingCase {
    const char* name;
    std::function<void(UiFixture&)> build;
    std::vector<Touch> touches;
    V expected;
};

// Two overlapping boxes: Back (drawn first) at x 100..400, Front (drawn later) at x 300..600;
// both y 500..700. The overlap is x 300..400.
void TwoBoxes(UiFixture& f) {
    UiFixture::ImageBox(f.canvas, "Back", {100, 500, 300, 200});
    UiFixture::ImageBox(f.canvas, "Front", {300, 500, 300, 200});
}

// Points chosen against TwoBoxes: x 350 lies in both boxes, x 150 is left of Front's edge at 300,
// x 550 is right of Back's edge at 400, and (50, 50) is outside both.
const Vector2 kOverlap{350, 600}, kBackOnly{150, 600}, kFrontOnly{550, 600}, kNothing{50, 50};

std::vector<RoutingCase> Cases() {
    return {
        {"the front-most graphic takes the whole tap",
         TwoBoxes,
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}},
         {"Front:Down", "Front:Up", "Front:Click"}},
        {"a tap on nothing reaches nobody", TwoBoxes, {{Touch::Down, kNothing}, {Touch::Up, kNothing}}, {}},
        {"a canvas with a higher sorting order is in front, whatever the sibling order",
         [](UiFixture& f) {
             // The boxes live in different canvases, so their order as siblings cannot decide. The
             // row relies on 5 being above the sorting order of the fixture's own canvas.
             SceneObject* top = f.MakeCanvas("Top", 5);
             UiFixture::ImageBox(top, "OnTop", {300, 500, 300, 200});
             UiFixture::ImageBox(f.canvas, "Below", {100, 500, 300, 200});
         },
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}},
         {"OnTop:Down", "OnTop:Up", "OnTop:Click"}},
        {"the release goes to the pressed object; released elsewhere there is no click",
         TwoBoxes,
         {{Touch::Down, kBackOnly}, {Touch::Move, kFrontOnly}, {Touch::Up, kFrontOnly}},
         {"Back:Down", "Back:Up"}},
        {"sliding off and back onto the pressed object still clicks",
         TwoBoxes,
         {{Touch::Down, kFrontOnly},
          {Touch::Move, kNothing},
          {Touch::Move, kFrontOnly},
          {Touch::Up, kFrontOnly}},
         {"Front:Down", "Front:Up", "Front:Click"}},
        {"a child without handlers passes the tap up to its parent",
         [](UiFixture& f) {
             SceneObject* panel = UiFixture::ImageBox(f.canvas, "Panel", {0, 0, 720, 1280});
             // The false leaves the PointerLog off Icon. Icon is still the graphic that is hit,
             // but the events climb to Panel, the nearest ancestor that handles them.
             UiFixture::ImageBox(panel, "Icon", {300, 500, 100, 100}, false);
         },
         {{Touch::Down, {350, 550}}, {Touch::Up, {350, 550}}},
         {"Panel:Down", "Panel:Up", "Panel:Click"}},
        {"a full-screen blocker swallows every touch under it",
         [](UiFixture& f) {
             TwoBoxes(f);
             SceneObject* overlay = f.MakeCanvas("Overlay", 10);
             // The blocker has no handler and neither has its canvas, so a touch it catches ends
             // there. Climbing follows the parents of the hit object and does not continue into
             // the canvas underneath, hence the empty list.
             SceneObject* blocker = UiFixture::ImageBox(overlay, "Blocker", {0, 0, 720, 1280}, false);
             // A fully transparent image still catches touches, which is what lets an invisible
             // blocker work.
             blocker->GetComponent<UIImage>()->color = Color::Clear();
         },
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}, {Touch::Down, kBackOnly}, {Touch::Up, kBackOnly}},
         {}},
        {"a disabled handler gets nothing and the tap goes to the next handler up",
         [](UiFixture& f) {
             SceneObject* panel = UiFixture::ImageBox(f.canvas, "Panel", {0, 0, 720, 1280});
             SceneObject* b = UiFixture::ImageBox(panel, "Button", {300, 500, 100, 100});
             // Just the handler is switched off. Button's image stays enabled and is still what
             // the touch hits, so the search for a handler starts at Button and moves on to Panel.
             b->GetComponent<PointerLog>()->SetEnabled(false);
         },
         {{Touch::Down, {350, 550}}, {Touch::Up, {350, 550}}},
         {"Panel:Down", "Panel:Up", "Panel:Click"}},
        {"an inactive object is not hit; what is under it is",
         [](UiFixture& f) {
             TwoBoxes(f);
             f.canvas->FindChild("Front")->SetActive(false);
         },
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}},
         {"Back:Down", "Back:Up", "Back:Click"}},
        {"a disabled graphic is not hit",
         [](UiFixture& f) {
             TwoBoxes(f);
             // Front stays active and keeps its PointerLog, but without an enabled graphic there
             // is nothing to hit, so the touch lands on Back instead of climbing from Front.
             f.canvas->FindChild("Front")->GetComponent<UIImage>()->SetEnabled(false);
         },
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}},
         {"Back:Down", "Back:Up", "Back:Click"}},
        {"a graphic that is not a raycast target lets touches through",
         [](UiFixture& f) {
             TwoBoxes(f);
             f.canvas->FindChild("Front")->GetComponent<UIImage>()->raycastTarget = false;
         },
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}},
         {"Back:Down", "Back:Up", "Back:Click"}},
        {"a canvas group that does not block raycasts lets touches through to the canvas below",
         [](UiFixture& f) {
             UiFixture::ImageBox(f.canvas, "Below", {100, 500, 300, 200});
             SceneObject* top = f.MakeCanvas("Top", 5);
             SceneObject* panel = UiFixture::Box(top, "Panel", {0, 0, 720, 1280});
             // Panel has no graphic of its own; the group's setting has to reach down to Covering,
             // which fills the screen and would otherwise take the tap.
             panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             UiFixture::ImageBox(panel, "Covering", {0, 0, 720, 1280});
         },
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}},
         {"Below:Down", "Below:Up", "Below:Click"}},
        {"a nested group that ignores its parents blocks again",
         [](UiFixture& f) {
             UiFixture::ImageBox(f.canvas, "Below", {100, 500, 300, 200});
             SceneObject* top = f.MakeCanvas("Top", 5);
             SceneObject* panel = UiFixture::Box(top, "Panel", {0, 0, 720, 1280});
             panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             SceneObject* inner = UiFixture::ImageBox(panel, "Inner", {0, 0, 720, 1280});
             // Ignoring the parent groups cuts Inner off from Panel's setting. Its own group was
             // never told to let raycasts through, so it blocks and receives the tap.
             inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         {{Touch::Down, kOverlap}, {Touch::Up, kOverlap}},
         {"Inner:Down", "Inner:Up", "Inner:Click"}},
        {"a rectangle scaled to nothing covers no point",
         [](UiFixture& f) {
             TwoBoxes(f);
             // Zero scale in x and y collapses Front to a point. The tap at (300, 500) is Front's
             // unscaled lower-left corner, and it also lies on Back's lower edge, so the row needs
             // that edge to count as inside Back.
             UiFixture::Rt(f.canvas->FindChild("Front"))->SetLocalScale({0, 0, 1});
         },
         {{Touch::Down, {300, 500}}, {Touch::Up, {300, 500}}},
         {"Back:Down", "Back:Up", "Back:Click"}},
        {"what a mask clips away takes no touches",
         [](UiFixture& f) {
             UiFixture::ImageBox(f.canvas, "Under", {0, 0, 720, 1280});
             SceneObject* view = UiFixture::Box(f.canvas, "Viewport", {100, 500, 200, 200});
             view->AddComponent<RectMask2D>();
             // Row spans x 100..700 on the screen while the viewport ends at x 300. The tap at x
             // 150 hits Row; the one at x 500 is inside Row's rectangle but clipped, so Under gets
             // it.
             UiFixture::ImageBox(view, "Row", {0, 0, 600, 100});  // sticks out to the right
         },
         {{Touch::Down, {150, 550}},
          {Touch::Up, {150, 550}},
          {Touch::Down, {500, 550}},
          {Touch::Up, {500, 550}}},
         {"Row:Down", "Row:Up", "Row:Click", "Under:Down", "Under:Up", "Under:Click"}},
        {"a finger that moves less than the drag threshold still clicks a button in a scroll view",
         [](UiFixture& f) {
             SceneObject* view = UiFixture::ImageBox(f.canvas, "Scroll", {0, 0, 720, 1280});
             view->AddComponent<ScrollRect>();
             // The log sits beside the ScrollRect, so a started drag would show up as
             // "Scroll:BeginDrag". The finger moves 6 pixels, and the expected list has no such
             // entry.
             view->AddComponent<DragLog>();
             UiFixture::ImageBox(view, "Item", {300, 500, 200, 200});
         },
         {{Touch::Down, {400, 600}}, {Touch::Move, {400, 606}}, {Touch::Up, {400, 606}}},
         {"Item:Down", "Item:Up", "Item:Click"}},
        {"a press that becomes a scroll is cancelled: no click",
         [](UiFixture& f) {
             // A move of 30 pixels passes the threshold. That single move starts the drag on
             // Scroll, then sends Item its Up, then delivers the first Drag. The later release
             // therefore adds nothing for Item, just EndDrag for Scroll.
             SceneObject* view = UiFixture::ImageBox(f.canvas, "Scroll", {0, 0, 720, 1280});
             view->AddComponent<ScrollRect>();
             view->AddComponent<DragLog>();
             UiFixture::ImageBox(view, "Item", {300, 500, 200, 200});
         },
         {{Touch::Down, {400, 600}}, {Touch::Move, {400, 630}}, {Touch::Up, {400, 630}}},
         {"Item:Down", "Scroll:BeginDrag", "Item:Up", "Scroll:Drag", "Scroll:EndDrag"}},
        {"an object that takes its own drags keeps its press and clicks if released on it",
         [](UiFixture& f) {
             // Press and drag belong to the same object, so the press survives the drag. On
             // release, at (200, 250) and still inside the box, Up and Click come before EndDrag.
             UiFixture::ImageBox(f.canvas, "Draggable", {100, 100, 400, 400})->AddComponent<DragLog>();
         },
         {{Touch::Down, {200, 200}}, {Touch::Move, {200, 250}}, {Touch::Up, {200, 250}}},
         {"Draggable:Down", "Draggable:BeginDrag", "Draggable:Drag", "Draggable:Up", "Draggable:Click",
          "Draggable:EndDrag"}},
        {"enter and exit follow a held finger, ancestors included",
         [](UiFixture& f) {
             SceneObject* panel = UiFixture::ImageBox(f.canvas, "Panel", {0, 0, 720, 800}, false);
             SceneObject* a = UiFixture::ImageBox(panel, "A", {100, 500, 200, 200}, false);
             SceneObject* b = UiFixture::ImageBox(panel, "B", {400, 500, 200, 200}, false);
             // Enter runs from the hit object up to its ancestors and precedes Down. Going from A
             // to B leaves Panel alone, as it contains both; at y 900 the finger is above Panel's
             // top edge of 800, so B and then Panel exit. Up still goes to the pressed A, without
             // a click.
             for (SceneObject* o : {panel, a, b}) o->AddComponent<PointerLog>()->logEnterExit = true;
         },
         {{Touch::Down, {150, 600}},
          {Touch::Move, {500, 600}},
          {Touch::Move, {500, 900}},
          {Touch::Up, {500, 900}}},
         {"A:Enter", "Panel:Enter", "A:Down", "A:Exit", "B:Enter", "B:Exit", "Panel:Exit", "A:Up"}},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in RoutingCase's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.name;
}

class EventRouting : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(EventRouting, Table) {
    const RoutingCase& c = GetParam();
    UiFixture f;
    c.build(f);
    f.h.Step();
    // The log is static and outlives a fixture. Clearing it after the first frame drops entries
    // left by earlier tests as well as those made during set-up.
    PointerLog::Events().clear();
    for (const Touch& t : c.touches) {
        if (t.kind == Touch::Down)
            f.Down(t.at);
        else if (t.kind == Touch::Move)
            f.Move(t.at);
        else
            f.Up(t.at);
    }
    EXPECT_EQ(PointerLog::Take(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ui, EventRouting, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts just letters, digits and underscores here: "a tap on nothing reaches
    // nobody" becomes "a_tap_on_nothing_reaches_nobody". The cast matters because isalnum is
    // undefined for negative char values.
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});
}  // namespace

TEST(EventTrigger, CodeListenersSeeThePointerAndContentEventsFireAfterThem) {
    UiFixture f;
    SceneObject* picture = UiFixture::ImageBox(f.canvas, "Picture", {100, 100, 400, 400}, false);
    auto* trigger = picture->AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
        heard.push_back("down at " + std::to_string(static_cast<int>(e.position.x)));
    });
    // The returned id is what RemoveListener needs later.
    int up =
        trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { heard.push_back("up"); });
    trigger->onPointerUp.AddListener([&] { heard.push_back("up event"); });
    f.Tap({250, 300});
    // Removes the code listener alone. The listener on onPointerUp is held separately, so the
    // second tap still yields "down at 250" and "up event" but no "up".
    trigger->RemoveListener(up);
    f.Tap({250, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"down at 250", "up", "up event", "down at 250", "up event"}));
}
