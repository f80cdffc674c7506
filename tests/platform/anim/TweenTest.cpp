/*
 * Steps single tweens through time in fixed frames and compares the driven values with numbers
 * that follow from the easing, delay, loop type or mode set on them. A tween reads its start and
 * writes its first value in an update, not on creation, and much of what is checked here rests on
 * that. Where several tweens run at once, their creation order decides who writes last and whose
 * callback comes first. Exact comparisons are kept for end values, tolerances for the way there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/Harness.h"

namespace {
// Frames of a tenth of a second keep the expected values readable.
constexpr float Frame = 0.1f;

Transform* MakeObject(const char* name = "T", Vector3 at = {0, 0, 0}) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetPosition(at);
    return o->GetTransform();
}

// Distance between two angles in degrees, ignoring whole turns.
float AngleGap(float a, float b) {
    // For 350 and 10 the difference is 340, and the shorter way round is 20.
    float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

struct Sample {
    Ease ease;
    float atHalf;  // x of a 0 -> 10 move after half its second
};
}  // namespace

TEST(Tween, MoveFollowsItsEasingAndEndsExactly) {
    // Each value is ten times the curve at half time, such as 10 * 0.75 for OutQuad. The Back rows
    // lie outside 0..10, so the move must not be clamped to its ends.
    const Sample table[] = {
        {Ease::Linear, 5.f},        {Ease::OutQuad, 7.5f},  {Ease::InQuad, 2.5f},
        {Ease::InOutSine, 5.f},     {Ease::InCubic, 1.25f}, {Ease::OutBack, 10.876975f},
        {Ease::InBack, -0.876975f},
    };
    for (const Sample& s : table) {
        Harness h(Frame);
        Transform* t = MakeObject();
        int completions = 0;
        Tween::Move(t, {10, 0, 0}, 1.f).SetEase(s.ease).OnComplete([&] { ++completions; });
        EXPECT_EQ(t->Position().x, 0.f) << "nothing moves before the tween update";
        h.Step(5);
        EXPECT_NEAR(t->Position().x, s.atHalf, 1e-3) << Easing::Name(s.ease);
        // Ten steps of a tenth may not add up to exactly 1, yet the position is compared exactly:
        // the last write has to be the end value itself.
        h.Step(5);
        EXPECT_EQ(t->Position(), Vector3(10, 0, 0)) << Easing::Name(s.ease);
        EXPECT_EQ(completions, 1);
        // Steps on after the end to show that a finished tween does not complete a second time.
        h.Step(3);
        EXPECT_EQ(completions, 1);
    }
}

TEST(Tween, DefaultEasingIsOutQuadAndNamesParse) {
    Harness h(Frame);
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    Transform* c = MakeObject("C");
    Tween::MoveX(a, 10, 1);
    Tween::MoveX(b, 10, 1).SetEase("InOutQuad");
    // InOutQuad is at 5 half way and OutQuad at 7.5, so the value shows which easing is in force
    // after a name that does not parse.
    Tween::MoveX(c, 10, 1).SetEase("NoSuchEase");
    h.Step(5);
    EXPECT_NEAR(a->Position().x, 7.5f, 1e-3);
    EXPECT_NEAR(b->Position().x, 5.f, 1e-3);
    EXPECT_NEAR(c->Position().x, 7.5f, 1e-3) << "an unknown name keeps the default";
    EXPECT_TRUE(h.Logged("unknown easing \"NoSuchEase\""));
}

TEST(Tween, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    Harness h(Frame);
    Transform* t = MakeObject();
    bool started = false;
    Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    h.Step(3);
    EXPECT_FALSE(started);
    t->SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // The delay is just over at 0.5 s: the tween has started but not yet moved. Half a second
    // later it is at 4 + 6 * 0.5 = 7, where a start read on creation would give 5.
    h.Step(2);
    EXPECT_TRUE(started);
    EXPECT_NEAR(t->Position().x, 4.f, 1e-4);
    h.Step(5);
    EXPECT_NEAR(t->Position().x, 7.f, 1e-3);
}

TEST(Tween, RelativeEndIsAnOffsetFromTheStart) {
    Harness h(Frame);
    Transform* t = MakeObject("T", {3, 1, 0});
    Tween::LocalMoveY(t, 2, 0.5f).SetRelative();
    // A relative 720 is two full turns, so the object ends facing as it began.
    Tween::Rotate(t, 720.f, 1.f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    h.Step(10);
    EXPECT_EQ(t->LocalPosition(), Vector3(3, 3, 0));
    EXPECT_LT(AngleGap(t->EulerAngles().z, 0.f), 1e-3f);
}

TEST(Tween, RotateTakesTheShortWayUnlessAskedNotTo) {
    Harness h(Frame);
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    a->SetEulerAngles({0, 0, 350});
    b->SetEulerAngles({0, 0, 350});
    Tween::Rotate(a, 10.f, 1.f).SetEase(Ease::Linear);
    Tween::Rotate(b, 10.f, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    h.Step(5);
    // A full turn can read back as 0 or as 360, so angles are compared through AngleGap and not
    // directly.
    EXPECT_LT(AngleGap(a->EulerAngles().z, 0.f), 1e-2f);    // 350 -> 360 -> 10
    EXPECT_LT(AngleGap(b->EulerAngles().z, 180.f), 1e-2f);  // 350 -> 180 -> 10
    h.Step(5);
    EXPECT_LT(AngleGap(a->EulerAngles().z, 10.f), 1e-3f);
    EXPECT_LT(AngleGap(b->EulerAngles().z, 10.f), 1e-3f);
}

TEST(Tween, UnscaledTweensIgnoreTheTimeScale) {
    Harness h(Frame);
    Transform* scaled = MakeObject("S");
    Transform* unscaled = MakeObject("U");
    // At scale 0 the frames go on but scaled time stands still, so only the tween with
    // SetUpdate(true) gets anywhere.
    Time::SetTimeScale(0);
    Tween::MoveX(scaled, 10, 1).SetEase(Ease::Linear);
    Tween::MoveX(unscaled, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    h.Step(5);
    EXPECT_EQ(scaled->Position().x, 0.f);
    EXPECT_NEAR(unscaled->Position().x, 5.f, 1e-3);
}

namespace {
struct LoopCase {
    LoopType type;
    float at1_25, atEnd;  // x of a 0 -> 10 linear move looping twice
};
}  // namespace

TEST(Tween, LoopsRestartYoyoAndIncrement) {
    // 1.25 s is a quarter into the second loop. Restart is at 2.5 again, Yoyo on its way back at
    // 10 - 2.5, and Incremental at 10 + 2.5, as it builds on the end of the first loop.
    const LoopCase table[] = {
        {LoopType::Restart, 2.5f, 10.f},
        {LoopType::Yoyo, 7.5f, 0.f},
        {LoopType::Incremental, 12.5f, 20.f},
    };
    for (const LoopCase& c : table) {
        Harness h(0.25f);
        Transform* t = MakeObject();
        int completions = 0;
        Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completions; });
        h.Step(5);
        EXPECT_NEAR(t->Position().x, c.at1_25, 1e-3) << int(c.type);
        // One loop is over by now; OnComplete has to wait for the last.
        EXPECT_EQ(completions, 0);
        h.Step(3);
        EXPECT_EQ(t->Position().x, c.atEnd) << int(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST(Tween, EndlessLoopsRunUntilCompletedAtTheEndOfTheirLoop) {
    // 0.25 has an exact binary form, so the many steps below can add up without rounding.
    Harness h(0.25f);
    Transform* t = MakeObject();
    int completions = 0;
    TweenHandle loop =
        Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completions;
        });
    h.Advance(20);
    EXPECT_TRUE(loop.IsActive());
    // Counting loops from 0, 21.25 s lies in loop 21. Odd loops run backward, so a quarter into it
    // x is 10 - 2.5 = 7.5.
    h.Step(5);  // 21.25 s: in a backward loop
    EXPECT_NEAR(t->Position().x, 7.5f, 1e-3);
    loop.Complete();
    EXPECT_EQ(t->Position().x, 0.f) << "a backward loop ends on the start";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(loop.IsActive());
}

TEST(Tween, ZeroDurationAppliesAtTheNextUpdateAndCompletes) {
    Harness h(Frame);
    Transform* t = MakeObject();
    int completions = 0;
    TweenHandle snap = Tween::Scale(t, 3.f, 0).OnComplete([&] { ++completions; });
    // The tween is active but has not written anything: even with no duration it waits for the
    // next update.
    EXPECT_TRUE(snap.IsActive());
    EXPECT_EQ(t->LocalScale(), Vector3(1));
    h.Step();
    EXPECT_EQ(t->LocalScale(), Vector3(3));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(snap.IsActive());
}

TEST(Tween, SeveralTweensOnOnePropertyAllRunAndTheNewestWritesLast) {
    Harness h(Frame);
    Transform* t = MakeObject();
    int firstUpdates = 0;
    Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).OnUpdate([&] { ++firstUpdates; });
    // After three steps this tween is 0.6 of the way through its half second and shows 1 - 6.6 =
    // -5.6, while the older one below it stands at 3.
    Tween::MoveX(t, -10, 0.5f).SetEase(Ease::Linear);
    h.Step(3);
    // The newer one read its start after the older had written its first frame (x = 1).
    EXPECT_NEAR(t->Position().x, 1 - 11 * 0.6f, 1e-3);
    EXPECT_EQ(firstUpdates, 3) << "the older tween still runs underneath";
    // That makes 0.7 s in all.
    h.Step(4);
    // The newer one ended at 0.5 s; the older goes on, from the start it read, 0.
    EXPECT_NEAR(t->Position().x, 7.f, 1e-3);
}

TEST(Tween, CompletionsOfOneFrameRunInCreationOrder) {
    Harness h(Frame);
    std::vector<std::string> order;
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    Tween::MoveX(b, 1, 0.3f).OnComplete([&] { order.push_back("b"); });
    Tween::MoveX(a, 1, 0.3f).OnComplete([&] {
        order.push_back("a");
        // Chained from a callback: starts moving with the next frame.
        Tween::MoveY(a, 1, 0).OnComplete([&] { order.push_back("chained"); });
    });
    // This one is due at 0.25 s, before the others, but frames fall on tenths, so all three end in
    // the third. Its place comes from being created last, not from its shorter time.
    Tween::MoveZ(b, 1, 0.25f).OnComplete([&] { order.push_back("b2"); });
    h.Step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "b2"}));
    // The chained tween has no duration, yet it was made during an update and so completes only in
    // this next one.
    h.Step();
    EXPECT_EQ(order.back(), "chained");
}

TEST(Tween, FloatTweensDriveFieldsAndCallbacks) {
    Harness h(Frame);
    SceneObject* o = SceneObject::Create("Car");
    float speed = 2;
    std::vector<float> seen;
    // The tween writes through the pointer to `speed` at its updates, so the variable has to
    // outlive it. Half way from 2 to 6 is 4.
    Tween::Float(o->GetTransform(), &speed, 6, 1).SetEase(Ease::Linear);
    // Without a target the tween depends on no object. Its 0.2 s take two frames, giving 0.5 and
    // 0, and the three further steps must not call it again.
    Tween::Float(nullptr, 1, 0, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    h.Step(5);
    EXPECT_NEAR(speed, 4.f, 1e-3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4);
    EXPECT_EQ(seen[1], 0.f);
}

TEST(Tween, AnchoredMovesGoThroughTheirAccessors) {
    Harness h(Frame);
    SceneObject* panel = SceneObject::Create("Panel");
    Vector2 anchored{0, -500};
    // Both tweens share this vector through the accessors and overlap for the first 0.25 s. Each
    // may change only its own axis, or the result would not be (40, 0).
    Tween::AnchoredTarget at{panel, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }};
    Tween::AnchorMoveY(at, 0, 0.25f);
    Tween::AnchorMoveX(at, 40, 0.5f).SetEase(Ease::Linear);
    h.Step(5);
    EXPECT_EQ(anchored, Vector2(40, 0));
}
