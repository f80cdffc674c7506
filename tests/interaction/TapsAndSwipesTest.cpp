/*
 * Checks taps, swipes, pointer callbacks, the shared counter and the particle effect, mostly by
 * feeding a simulated finger and noting which callbacks fire. Listeners append to a list or raise
 * a number captured by reference, so both the order and the count of calls can be compared.
 * Gestures depend on time, which passes only as the harness steps frames. The counter keeps its
 * count in static state, so its tests reset that state before they count.
 */
#include <gtest/gtest.h>

#include "DragDropFixture.h"
#include "interaction/ClickHandler.h"
#include "interaction/Counter.h"
#include "interaction/DragDropHandler.h"
#include "interaction/ParticleEffectOnEnable.h"
#include "interaction/PointerClickHandler.h"
#include "interaction/SwipeDetection.h"
#include "interaction/Tappable.h"
#include "platform/render/ParticleSystem.h"

namespace {
// A one-unit square at the origin with `T` on it, woken.
template <class T>
T* Square(DragDropFixture& f, const std::string& name = "Square", Vector3 at = {0, 0, 0}) {
    SceneObject* o = SceneObject::Create(name, f.root->GetTransform());
    o->GetTransform()->SetPosition(at);
    o->AddComponent<BoxCollider2D>();
    return o->AddComponent<T>();
}
}  // namespace

// Frame times chosen so the press lengths are what they say in float game time too.
TEST(Tappable, OnlyShortPressesTapWhereverTheFingerIsLifted) {
    struct Case {
        const char* name;
        float frame;
        int frames;  // between press and release
        bool tappable;
        Vector3 releaseAt;
        int taps;
    };
    const Case cases[] = {
        {"0.19 s", 0.095f, 2, true, {0, 0, 0}, 1},
        {"0.2 s", 0.1f, 2, true, {0, 0, 0}, 0},
        {"long press", 0.1f, 5, true, {0, 0, 0}, 0},
        {"not tappable", 0.05f, 1, false, {0, 0, 0}, 0},
        {"lifted off the object", 0.05f, 2, true, {2, 3, 0}, 1},
    };
    // The press lasts frame times frames: 2 * 0.095 = 0.19 s is a tap, but 2 * 0.1 = 0.2 s no
    // longer is, so the limit itself is excluded. The last row holds for 0.1 s and still taps with
    // the finger far from the square.
    for (const Case& c : cases) {
        DragDropFixture f(c.frame);
        auto* tap = Square<Tappable>(f);
        int taps = 0;
        tap->onTap.AddListener([&] { ++taps; });
        tap->isTappable = c.tappable;
        f.Wake();
        f.finger.DownWorld({0, 0, 0});
        f.h.Step();
        f.finger.MoveWorld(c.releaseAt);
        // One frame has already passed since the press was seen, so frames - 1 remain before the
        // release; with frames = 1 this steps nothing.
        f.h.Step(c.frames - 1);
        f.finger.UpWorld(c.releaseAt);
        f.h.Step();
        EXPECT_EQ(taps, c.taps) << c.name;
    }
}

TEST(SwipeDetection, DirectionFromDistanceAndDuration) {
    struct Case {
        Vector2 delta;
        double seconds;
        std::optional<Direction> expected;
    };
    const Case cases[] = {
        {{1, 0}, 0.5, std::nullopt},          // 1 pixel is no swipe
        {{100, 0}, 0.1, std::nullopt},        // nor 0.1 s
        {{100, -100}, 0.3, Direction::Down},  // equal sizes count as vertical
        {{-100, 100}, 0.3, Direction::Up},   {{50, 10}, 0.3, Direction::Right},
        {{-50, 49}, 0.3, Direction::Left},   {{0.8f, 0.8f}, 0.3, Direction::Up},  // 1.13 pixels
    };
    // A swipe must be longer than 1 pixel: {1, 0} fails while {0.8, 0.8}, about 1.13 long, passes.
    // The larger of |x| and |y| picks the axis and a tie goes to vertical, so {-50, 49} is Left
    // but {-100, 100} is Up. The sign then picks the direction, with y growing upwards.
    for (const Case& c : cases) {
        Vector2 down{300, 600};
        EXPECT_EQ(SwipeDetection::Classify(down, down + c.delta, c.seconds), c.expected)
            << c.delta.x << "," << c.delta.y << " in " << c.seconds;
    }
}

// Through the real input, over no object at all: each direction raises its own event once.
TEST(SwipeDetection, RaisesTheEventOfEachDirectionOnceAnywhereOnScreen) {
    DragDropFixture f;
    auto* swipe = SceneObject::Create("Swipe", f.root->GetTransform())->AddComponent<SwipeDetection>();
    std::vector<std::string> seen;
    swipe->upSwipeEvent.AddListener([&] { seen.push_back("up"); });
    swipe->downSwipeEvent.AddListener([&] { seen.push_back("down"); });
    swipe->leftSwipeEvent.AddListener([&] { seen.push_back("left"); });
    swipe->rightSwipeEvent.AddListener([&] { seen.push_back("right"); });
    f.Wake();
    for (Vector2 d : {Vector2{0, 200}, Vector2{0, -200}, Vector2{-200, 0}, Vector2{200, 0}}) {
        f.finger.Down({360, 640});
        f.h.Step();
        f.finger.Move(Vector2{360, 640} + d);
        // The hold has to outlast the 0.1 s that is too short for a swipe.
        f.h.Advance(0.2f);
        f.finger.Up(Vector2{360, 640} + d);
        f.h.Step(2);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "down", "left", "right"}));
}

TEST(Counter, ReportsAtTheTargetAndAfterItWithOrWithoutDelay) {
    DragDropFixture f;
    auto* now = SceneObject::Create("Now", f.root->GetTransform())->AddComponent<Counter>();
    auto* later = SceneObject::Create("Later", f.root->GetTransform())->AddComponent<Counter>();
    later->targetValue = 5;
    later->targetReachedDelay = 0.5f;
    std::vector<std::string> seen;
    now->onValueIncreased.AddListener([&](int v) { seen.push_back("now+" + std::to_string(v)); });
    now->onTargetReached.AddListener([&](int v) { seen.push_back("now!" + std::to_string(v)); });
    later->onTargetReached.AddListener([&](int v) { seen.push_back("later!" + std::to_string(v)); });
    f.Wake();
    // The count is static and may hold a value from an earlier test, so it is cleared before the
    // first increase.
    Counter::ResetSharedCount();
    for (int i = 0; i < 4; ++i) now->IncreaseValueBy(1);
    // With the default target of 3, the increase is reported before the target, and the target is
    // reported again at 4, not just once.
    EXPECT_EQ(seen, (std::vector<std::string>{"now+1", "now+2", "now+3", "now!3", "now+4", "now!4"}));
    seen.clear();
    // The count is shared: the second counter goes on from 4.
    later->IncreaseValueBy(1);
    // The line above reached 5, the second counter's target, and started its 0.5 s delay. Adding 2
    // raises one report for 7, not one per unit, and the delayed report has not come yet.
    now->IncreaseValueBy(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"now+7", "now!7"}));
    f.h.Advance(0.6f);
    // The delayed report carries the count of its own moment.
    EXPECT_EQ(seen.back(), "later!7");
}

// A counter of a later activity must not inherit the count of the last one and end its game
// after a single success.
TEST(Counter, ANewActivityStartsCountingFromZero) {
    DragDropFixture f;
    SceneObject* first = SceneObject::Create("FirstActivity");
    auto* a = SceneObject::Create("Counter", first->GetTransform())->AddComponent<Counter>();
    f.h.Step();
    Counter::ResetSharedCount();
    a->IncreaseValueBy(1);
    a->IncreaseValueBy(1);
    EXPECT_EQ(Counter::currValue, 2);
    // Nothing here resets the count by hand after this point, so the change of activity has to do
    // it. An inherited 2 would become 3 with the next increase, hit the default target and raise
    // reached to 1.
    Destroy(first);
    f.h.Step();
    SceneObject* second = SceneObject::Create("SecondActivity");
    auto* b = SceneObject::Create("Counter", second->GetTransform())->AddComponent<Counter>();
    int reached = 0;
    b->onTargetReached.AddListener([&](int) { ++reached; });
    f.h.Step();
    b->IncreaseValueBy(1);
    EXPECT_EQ(Counter::currValue, 1);
    EXPECT_EQ(reached, 0);
}

TEST(ParticleEffectOnEnable, MadeOnFirstUseThenMovedAndReplayed) {
    DragDropFixture f;
    auto* effect =
        SceneObject::Create("Effect", f.root->GetTransform())->AddComponent<ParticleEffectOnEnable>();
    effect->_particleEffectTemplate.templ = Template::Load("templates/shell/CompletionSparkle.json");
    ASSERT_TRUE(effect->_particleEffectTemplate);
    SceneObject* here = SceneObject::Create("Here", f.root->GetTransform());
    here->GetTransform()->SetPosition({1, 2, 0});
    SceneObject* there = SceneObject::Create("There", f.root->GetTransform());
    there->GetTransform()->SetPosition({-2, -1, 0});
    // Before the component's first frame.
    effect->PlayParticleEffect(here->GetTransform());
    f.Wake();
    ParticleSystem* made = effect->_particleSystem.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform()->Position(), Vector3(1, 2, 0));
    effect->PlayParticleEffect(there->GetTransform());
    // The second call must reuse the system made by the first: same pointer, new position, playing
    // again.
    EXPECT_EQ(effect->_particleSystem.Get(), made);
    EXPECT_EQ(made->GetTransform()->Position(), Vector3(-2, -1, 0));
    EXPECT_TRUE(made->IsPlaying());
}

TEST(PointerForwarders, CallOnlyWhatIsSubscribedAndClicksFollowTheCollider) {
    DragDropFixture f;
    auto* click = Square<ClickHandler>(f, "Click", {-1.5f, 0, 0});
    auto* pointer = Square<PointerClickHandler>(f, "Pointer", {1.5f, 0, 0});
    auto* drag = Square<DragDropHandler>(f, "Drag", {0, 3, 0});
    std::vector<std::string> seen;
    click->OnClick = [&](SceneObject* o) { seen.push_back("click " + o->Name()); };
    pointer->OnDown = [&](SceneObject*, Vector3) { seen.push_back("down"); };
    // The callback gets a world position on the objects' plane, z = 0, not at the camera's depth.
    pointer->OnClick = [&](SceneObject*, Vector3 p) { seen.push_back(p.z == 0 ? "click at z 0" : "click"); };
    drag->OnComplete = [&](SceneObject*, Vector3) { seen.push_back("drag end"); };
    f.Wake();
    auto tap = [&](Vector3 at) {
        f.finger.TapWorld(at);
        f.h.Step(2);
    };
    tap({-1.5f, 0, 0});
    // The middle one of the three taps on this square must go unheard, so the list has two "click
    // Click" entries.
    click->DisableClick();
    tap({-1.5f, 0, 0});
    click->EnableClick();
    tap({-1.5f, 0, 0});
    tap({1.5f, 0, 0});
    // Only OnComplete is set on this handler; the press and the moves of the drag find no
    // subscriber and must pass without a call. The drop point lies on neither of the other
    // squares.
    f.Drag({0, 3, 0}, {0, 0.5f, 0});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"click Click", "click Click", "down", "click at z 0", "drag end"}));
    EXPECT_TRUE(f.h.Logged("OnPointerUp"));
}
