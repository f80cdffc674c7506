/*
 * Each test starts tweens on a small fixture, ends them early by handle, by target, by object or
 * all at once, or destroys the target, and then steps on to see that nothing more is written or
 * called. Counters in the fixture tell a silent end from a completed one. Some kills and destroys
 * come from inside a callback, while the tween update is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/World.h"
#include "support/Harness.h"

// Kill semantics and tweens whose target goes away.

namespace {
constexpr float Frame = 0.1f;

// Members are built in the order of their declaration, so the harness exists before the hand is
// created. Move's callbacks hold `this`, which ties them to the life of the fixture.
struct Fixture {
    Harness h{Frame};
    SceneObject* hand = SceneObject::Create("Hand");
    Transform* t = hand->GetTransform();
    int updates = 0, completions = 0;

    TweenHandle Move(float x, float duration = 1) {
        return Tween::MoveX(t, x, duration)
            .SetEase(Ease::Linear)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completions; });
    }
};
}  // namespace

TEST(TweenKill, ByTargetStopsWhereItIsWithoutCallbacks) {
    Fixture f;
    f.Move(10);
    f.h.Step(3);
    EXPECT_EQ(Tweens::Kill(f.t), 1);
    // Taken after the kill and compared ten steps later, so one late update would show. Three
    // steps at 10 units per second leave x at 3.
    const int updates = f.updates;
    f.h.Step(10);
    EXPECT_NEAR(f.t->Position().x, 3.f, 1e-3);
    EXPECT_EQ(f.completions, 0);
    EXPECT_EQ(f.updates, updates);
    EXPECT_FALSE(Tweens::IsTweening(f.t));
}

TEST(TweenKill, ByTargetWithCompleteJumpsToTheEndAndCompletesOnce) {
    Fixture f;
    TweenHandle h = f.Move(10);
    f.h.Step(3);
    EXPECT_EQ(Tweens::Kill(f.t, true), 1);
    EXPECT_EQ(f.t->Position().x, 10.f);
    EXPECT_EQ(f.completions, 1);
    f.h.Step(10);
    EXPECT_EQ(f.completions, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST(TweenKill, CompleteBeforeTheFirstUpdateStillStartsAndEnds) {
    Fixture f;
    bool started = false;
    // No step has run and the delay is 5 s, so Complete itself must skip the wait, run OnStart,
    // write the end value and run OnComplete.
    f.Move(10).SetDelay(5).OnStart([&] { started = true; }).Complete();
    EXPECT_TRUE(started);
    EXPECT_EQ(f.t->Position().x, 10.f);
    EXPECT_EQ(f.completions, 1);
}

TEST(TweenKill, AnObjectKillsTheTweensOfItsComponentsAndNoOthers) {
    Fixture f;
    SceneObject* other = SceneObject::Create("Other");
    f.Move(10);
    Tween::Scale(f.t, 2.f, 1);
    Tween::MoveX(other->GetTransform(), 5, 1);
    // The move and the scale both target the hand's Transform, yet killing by the SceneObject
    // finds them: 2 killed, 1 left on the other object.
    EXPECT_EQ(Tweens::Kill(f.hand), 2);
    EXPECT_TRUE(Tweens::IsTweening(other->GetTransform()));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(TweenKill, KillAllRunsNoCallbackAndCompletesNothing) {
    Fixture f;
    bool sequenceCallback = false, sequenceDone = false;
    f.Move(10);
    TweenSequence s = Tween::Sequence();
    s.AppendInterval(0.5f).AppendCallback([&] { sequenceCallback = true; }).OnComplete([&] {
        sequenceDone = true;
    });
    Tween::Scale(f.t, 0.f, 0).OnComplete([&] { ++f.completions; });  // would complete on the next update
    // 0.2 s is enough for the zero-length tween to complete, but not to reach the sequence's
    // callback at 0.5 s.
    f.h.Step(2);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    f.h.Step(20);
    EXPECT_NEAR(f.t->Position().x, 2.f, 1e-3);
    EXPECT_EQ(f.completions, 1) << "only the zero-length tween, before the kill";
    EXPECT_FALSE(sequenceCallback);
    EXPECT_FALSE(sequenceDone);
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenKill, ByHandleAndStaleHandlesAreHarmless) {
    Fixture f;
    TweenHandle first = f.Move(10, 0.2f);
    f.h.Step(3);
    EXPECT_FALSE(first.IsActive());
    // The finished tween's slot is reused; the stale handle must not reach the new tween.
    TweenHandle second = f.Move(-10);
    first.Kill(true);
    // If this reached the new tween, its delay would hold x at 10 and its completion would fail
    // the test. Instead x has moved by -20 * 0.2 to 6.
    first.SetDelay(3).OnComplete([] { FAIL(); });
    EXPECT_TRUE(second.IsActive());
    f.h.Step(2);
    EXPECT_NEAR(f.t->Position().x, 10 - 20 * 0.2f, 1e-3);
    second.Kill();
    EXPECT_FALSE(second.IsActive());
    f.h.Step();
    EXPECT_NEAR(f.t->Position().x, 6.f, 1e-3);
}

TEST(TweenKill, ACallbackMayKillItsOwnAndOtherTweens) {
    Fixture f;
    SceneObject* other = SceneObject::Create("Other");
    int otherCompletions = 0;
    TweenHandle self;
    // `self` is captured by reference and declared beforehand, so the callback sees the handle
    // assigned here. The other tween comes later in the same update and is completed from within
    // it; the second step shows that it does not complete again.
    self = Tween::MoveX(f.t, 1, 1).OnUpdate([&] {
        self.Kill();
        Tweens::Kill(other, true);
    });
    Tween::MoveX(other->GetTransform(), 4, 1).OnComplete([&] { ++otherCompletions; });
    f.h.Step(2);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_EQ(other->GetTransform()->Position().x, 4.f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenLifetime, DiesSilentlyWithItsDestroyedTarget) {
    Fixture f;
    f.Move(10);
    Tween::PunchScale(f.t, Vector3(0.5f), 1).OnComplete([&] { ++f.completions; });
    f.h.Step(3);
    Destroy(f.hand);
    f.h.Step();  // the destroy happens at the end of this frame
    // Read only after the frame that carries out the destroy, since the tween may still update
    // during that frame.
    const int updates = f.updates;
    f.h.Step(20);
    EXPECT_EQ(f.updates, updates);
    EXPECT_EQ(f.completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(f.h.Errors().empty());
}

TEST(TweenLifetime, ATargetDestroyedByAnEarlierTweenIsNotWrittenAfterwards) {
    Fixture f;
    // The first tween's update frees the hand at once; the second tween, on the hand, comes
    // after it in the same update and must notice before it writes.
    Tween::Float(nullptr, 0, 1, 1, [&](float v) {
        // Under the default OutQuad, v is 0.19 after one step and 0.36 after two, so the hand goes
        // in the second frame. Clearing the pointer keeps later updates from destroying it twice.
        if (v > 0.25f && f.hand) {
            DestroyImmediate(f.hand);
            f.hand = nullptr;
        }
    });
    f.Move(10);
    f.h.Step(10);
    EXPECT_EQ(f.hand, nullptr);
    EXPECT_EQ(f.completions, 0);
}

TEST(TweenLifetime, ANestedTweenDiesAloneAndTheSequenceGoesOn) {
    Fixture f;
    SceneObject* star = SceneObject::Create("Star");
    bool done = false;
    TweenSequence s = Tween::Sequence();
    s.Append(Tween::MoveX(star->GetTransform(), 5, 0.5f)).Join(f.Move(10, 0.5f)).OnComplete([&] {
        done = true;
    });
    f.h.Step(2);
    Destroy(star);
    // The star is gone while both moves, 0.5 s long, are still under way. Reaching 0.7 s shows
    // that the sequence completes without the lost item.
    f.h.Step(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(f.t->Position().x, 10.f);
    EXPECT_EQ(f.completions, 1);
}

TEST(TweenLifetime, InactiveObjectsKeepMoving) {
    Fixture f;
    f.hand->SetActive(false);
    f.Move(10, 0.5f);
    f.h.Step(5);
    EXPECT_EQ(f.t->Position().x, 10.f);
}

TEST(TweenLifetime, AThrowingCallbackIsLoggedAndTheRestRun) {
    Fixture f;
    // Both tweens end in the same frame and this one is first, so its exception must not stop the
    // update before the second completes.
    Tween::MoveY(f.t, 1, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    f.Move(10, 0.1f);
    f.h.Step();
    EXPECT_EQ(f.completions, 1);
    EXPECT_TRUE(f.h.Logged("tween callback failed: boom"));
}
