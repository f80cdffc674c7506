/*
 * Builds sequences from tweens, intervals and callbacks, steps them with a fixed frame time and
 * checks when each item runs and what it leaves behind. Log records the order and time of the
 * callbacks where order matters; the other tests read positions and counters. Looping, early
 * completion, empty sequences and refused tweens are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {
constexpr float Frame = 0.05f;

// Note returns a callback that keeps a pointer to this Log, so the Log must stay in place for as
// long as a tween may still call it.
struct Log {
    std::vector<std::string> events;
    std::vector<float> times;
    std::function<void()> Note(std::string what) {
        return [this, what] {
            events.push_back(what);
            times.push_back(Time::Now());
        };
    }
};

Transform* MakeObject(const char* name) {
    return SceneObject::Create(name)->GetTransform();
}
}  // namespace

TEST(Sequence, PlacesItemsAndRunsThemInTimeOrder) {
    Harness h(Frame);
    Log log;
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    Transform* c = MakeObject("C");
    TweenSequence s = Tween::Sequence();
    // The items land at these times: A from 0.2 to 0.7, B joined to it from 0.2 to 0.5, the
    // callback at 0.8 after the 0.1 interval, and C from 0.8 to 1.0. The callback inserted at 0.1
    // falls into the first interval and adds no length.
    s.PrependInterval(0.2f)
        .Append(Tween::MoveX(a, 1, 0.5f).OnStart(log.Note("A start")).OnComplete(log.Note("A done")))
        .Join(Tween::MoveY(b, 1, 0.3f).OnStart(log.Note("B start")).OnComplete(log.Note("B done")))
        .AppendInterval(0.1f)
        .AppendCallback(log.Note("callback"))
        .Append(Tween::MoveX(c, 1, 0.2f).OnStart(log.Note("C start")).OnComplete(log.Note("C done")))
        .InsertCallback(0.1f, log.Note("early"))
        .OnStart(log.Note("start"))
        .OnComplete(log.Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    h.Advance(1.2f);
    const std::vector<std::string> order{"start",  "early",    "A start", "B start", "B done",
                                         "A done", "callback", "C start", "C done",  "done"};
    EXPECT_EQ(log.events, order);
    // An event can fire only in a frame, so each time may be off by one frame. The loop's bound of
    // 10 matches this array and keeps extra events from reading past it.
    const float at[] = {0.05f, 0.1f, 0.2f, 0.2f, 0.5f, 0.7f, 0.8f, 0.8f, 1.f, 1.f};
    for (size_t i = 0; i < log.times.size() && i < 10; ++i)
        EXPECT_NEAR(log.times[i], at[i], Frame + 1e-4f) << log.events[i];
    EXPECT_EQ(a->Position().x, 1.f);
    EXPECT_EQ(b->Position().y, 1.f);
    EXPECT_EQ(c->Position().x, 1.f);
}

TEST(Sequence, AppendedTweensReadTheirStartWhenReached) {
    Harness h(0.25f);
    Transform* t = MakeObject("T");
    TweenSequence s = Tween::Sequence();
    // Both moves are created while x is 0, but the second must start from 1. Half way it is then
    // at 1 + 2 * 0.5 = 2; a start read at creation would give 1.5.
    s.Append(Tween::MoveX(t, 1, 1).SetEase(Ease::Linear)).Append(Tween::MoveX(t, 3, 1).SetEase(Ease::Linear));
    h.Step(2);
    EXPECT_NEAR(t->Position().x, 0.5f, 1e-4);
    h.Step(4);  // half way through the second: from 1 towards 3
    EXPECT_NEAR(t->Position().x, 2.f, 1e-4);
    h.Step(2);
    EXPECT_EQ(t->Position().x, 3.f);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, AFinishedItemDoesNotOverwriteOthersOnItsProperty) {
    Harness h(0.25f);
    Transform* t = MakeObject("T");
    TweenSequence s = Tween::Sequence();
    s.Append(Tween::MoveX(t, 1, 0.5f)).AppendInterval(2);
    h.Step(3);
    // The sequence is at 0.75 s here, its move having ended at 0.5 s with x = 1. This tween goes
    // from 1 to 5 and is at 3 after half a second, with the sequence still active.
    Tween::MoveX(t, 5, 1).SetEase(Ease::Linear);  // outside the sequence, while it idles
    h.Step(2);
    EXPECT_NEAR(t->Position().x, 3.f, 1e-4);
}

namespace {
struct SequenceLoopCase {
    LoopType type;
    float at1_5, atEnd;  // x of an appended 0 -> 1 linear move of 1 s, two loops
    int callbacks;       // how often a callback at time 0 runs
};
}  // namespace

TEST(Sequence, LoopsRestartOrYoyo) {
    // At 1.5 s both kinds are at 0.5, one going up and one coming back. Yoyo plays its second loop
    // backward, so it ends on 0 and does not run the callback at time 0 again.
    const SequenceLoopCase table[] = {
        {LoopType::Restart, 0.5f, 1.f, 2},
        {LoopType::Yoyo, 0.5f, 0.f, 1},
    };
    for (const auto& c : table) {
        Harness h(0.25f);
        Transform* t = MakeObject("T");
        int callbacks = 0, completions = 0;
        TweenSequence s = Tween::Sequence();
        s.AppendCallback([&] { ++callbacks; })
            .Append(Tween::MoveX(t, 1, 1).SetEase(Ease::Linear))
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        h.Step(6);
        EXPECT_NEAR(t->Position().x, c.at1_5, 1e-4) << int(c.type);
        // Goes to 2.25 s, one step past the end, so a second completion would be counted.
        h.Step(3);
        EXPECT_EQ(t->Position().x, c.atEnd) << int(c.type);
        EXPECT_EQ(callbacks, c.callbacks) << int(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST(Sequence, ZeroLengthItemsAndAnEmptySequenceComplete) {
    Harness h(Frame);
    Transform* t = MakeObject("T");
    int done = 0;
    TweenSequence s = Tween::Sequence();
    s.Append(Tween::Scale(t, 2.f, 0).OnComplete([&] { ++done; })).OnComplete([&] { ++done; });
    // The returned handle is dropped at once; the sequence still completes in the next update.
    // With the item and the sequence above that makes three completions in one step.
    Tween::Sequence().OnComplete([&] { ++done; });
    h.Step();
    EXPECT_EQ(t->LocalScale(), Vector3(2));
    EXPECT_EQ(done, 3);
}

TEST(Sequence, CompleteFinishesEveryItemInOrder) {
    Harness h(Frame);
    Log log;
    Transform* t = MakeObject("T");
    TweenSequence s = Tween::Sequence();
    s.Append(Tween::MoveX(t, 1, 1).OnComplete(log.Note("first")))
        .AppendCallback(log.Note("callback"))
        .Append(Tween::MoveX(t, 2, 1).OnComplete(log.Note("second")))
        .OnComplete(log.Note("done"));
    h.Step(3);
    // Only 0.15 s have passed, so the callback and the second move have not been reached. Complete
    // has to run them in their order, and x ends on the last move's 2.
    s.Complete();
    EXPECT_EQ(log.events, (std::vector<std::string>{"first", "callback", "second", "done"}));
    EXPECT_EQ(t->Position().x, 2.f);
}

TEST(Sequence, RefusesTweensThatAreNotFresh) {
    Harness h(Frame);
    Transform* t = MakeObject("T");
    TweenHandle running = Tween::MoveX(t, 1, 1);
    h.Step();
    TweenSequence s = Tween::Sequence();
    // A tween stops being fresh with its first update or once a sequence holds it. A refused one
    // is logged and adds no length, hence 0 for `s` and 1 for `other`.
    s.Append(running);
    TweenSequence other = Tween::Sequence();
    TweenHandle fresh = Tween::MoveY(t, 1, 1);
    other.Append(fresh);
    s.Append(fresh);  // already in another sequence
    EXPECT_FLOAT_EQ(s.Duration(), 0.f);
    EXPECT_FLOAT_EQ(other.Duration(), 1.f);
    EXPECT_EQ(h.CountLogged("only a fresh tween"), 2);
    h.Advance(1);
    EXPECT_EQ(t->Position().x, 1.f) << "the running tween was left alone";
}
