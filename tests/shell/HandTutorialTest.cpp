/*
 * Checks the tutorial hands: a handler that plays configured taps and drags one call at a time,
 * and three finger scripts that repeat a drag, a tap or a traced path. The tests put the delivered
 * hand template under a new root, and it is the root that moves while the finger's animator shows
 * the pose. Most checks advance a clock of fixed frames to a point inside a known phase and read
 * position and animator state there. Much of the rest is about stopping: a step, reset, hidden
 * hand or new demonstration must leave no older movement running.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"
#include "shell/tutorials/FingerTapScript.h"
#include "shell/tutorials/FingerTraceTutoScript.h"
#include "shell/tutorials/HandTutorialHandler.h"
#include "support/Harness.h"

namespace {
// Length of a frame in seconds; it also serves as the unit of tolerance, since a wait can end up
// to one frame late.
constexpr float kFrame = 0.01f;

// The delivered hand (templates/shell/Hand.json) under a new root that carries the scripts.
SceneObject* HandUnder(SceneObject* root) {
    auto hand = Template::Load("templates/shell/Hand.json");
    EXPECT_TRUE(hand);
    // If the template fails to load, the expectation above reports it and the root comes back
    // without a hand.
    if (hand) Instantiate(*hand, root->GetTransform());
    return root;
}
// Needs a root that HandUnder() has filled, because the path is followed without a check.
Animator* FingerOf(SceneObject* root) {
    return root->FindPath("Hand/Finger")->GetComponent<Animator>();
}
Transform* Spot(const char* name, Vector3 p) {
    Transform* t = SceneObject::Create(name)->GetTransform();
    t->SetPosition(p);
    return t;
}
bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) {
    return glm::length(a - b) < eps;
}

// Times (relative to the first) at which `fn` held, sampled once per frame.
std::vector<float> Sample(Harness& h, float seconds, const std::function<bool()>& fn) {
    std::vector<float> times;
    // Kept as a double, so that the subtraction is exact enough before the result is narrowed to a
    // float.
    double start = Time::TimeD();
    for (float t = 0; t < seconds; t += kFrame) {
        h.Step();
        if (fn()) times.push_back(static_cast<float>(Time::TimeD() - start));
    }
    return times;
}
}  // namespace

TEST(HandTutorialHandler, StepsThroughTapsAndDragsOneCallAtATimeThenHides) {
    Harness h(kFrame);
    Transform* a = Spot("A", {-2, 1, 0});
    Transform* b = Spot("B", {2, -1, 0});
    Transform* c = Spot("C", {0, 3, 0});
    SceneObject* panel = SceneObject::Create("TouchPanel");
    SceneObject* root = HandUnder(SceneObject::Create("HandTutorial"));
    auto* tut = root->AddComponent<HandTutorialHandler>();
    tut->touchPanel = panel;
    // Awake ran at AddComponent, before these were set; a content load sets them before it.
    tut->Awake();
    // Three steps need four calls: the first three play them in order and the fourth hides the
    // hand.
    tut->handAnimations = {{HandTutorialType::Tap, a, nullptr, 1},
                           {HandTutorialType::Drag, a, b, 1},
                           {HandTutorialType::Tap, c, nullptr, 1}};
    SceneObject* finger = root->FindPath("Hand/Finger");
    ASSERT_EQ(tut->Hand(), finger);
    ASSERT_EQ(tut->handAnimator.Get(), FingerOf(root));
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());

    tut->PlayNextTutorial();
    h.Step();
    EXPECT_TRUE(finger->ActiveInHierarchy());
    // The root is what moves; the finger goes along as its descendant.
    EXPECT_TRUE(Near(root->GetTransform()->Position(), a->Position()));
    EXPECT_EQ(FingerOf(root)->CurrentStateName(), "HandTapAnimSR");

    tut->PlayNextTutorial();
    h.Step();
    EXPECT_EQ(FingerOf(root)->CurrentStateName(), "HandIdleAnimHolded");
    h.Advance(0.25f);
    EXPECT_TRUE(Near(root->GetTransform()->Position(), a->Position())) << "holds still before the move";
    // With the frame and the quarter second already spent this makes 1.31 s, just past the 0.3 s
    // of holding still and the 1 s drag. The wider tolerance covers a move that began a frame
    // late.
    h.Advance(0.3f + 1.0f - 0.25f);
    EXPECT_TRUE(Near(root->GetTransform()->Position(), b->Position(), 0.02f)) << "arrives after the drag";
    // At about 2.31 s the next round is in its own hold, so the hand stands on A again.
    h.Advance(1.0f);
    EXPECT_TRUE(Near(root->GetTransform()->Position(), a->Position())) << "and starts over";

    // Mid-move, the next step takes over: the drag neither goes on nor comes back.
    h.Advance(0.5f);
    tut->PlayNextTutorial();
    // Read before another frame runs, which shows that the hand jumps to its step at once.
    Vector3 at = root->GetTransform()->Position();
    EXPECT_TRUE(Near(at, c->Position()));
    // Longer than a whole round of the drag, so a loop left running would have pulled the hand
    // away.
    h.Advance(3);
    EXPECT_TRUE(Near(root->GetTransform()->Position(), c->Position()));
    EXPECT_EQ(FingerOf(root)->CurrentStateName(), "HandTapAnimSR");

    // Switched on by hand, because the panel has been hidden since Awake() and its hiding at the
    // end would otherwise prove nothing.
    panel->SetActive(true);
    tut->PlayNextTutorial();
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST(HandTutorialHandler, StepsConfiguredInContentPointIntoTheirOwnCopy) {
    Harness h(kFrame);
    auto t = Template::FromText(R"({ "name": "Board",
        "children": [ { "name": "Cup", "position": [1, 1, 0] }, { "name": "Plate", "position": [3, -1, 0] },
          { "template": "templates/shell/HandTutorial.json", "name": "Tutorial",
            "components": [ { "type": "HandTutorialHandler", "touchPanel": "Cup",
              "handAnimations": [ { "handTutorialType": "Drag", "fromPositionTransform": "Cup",
                                    "toPositionTransform": "Plate", "duration": 0.5 },
                                  { "handTutorialType": "Tap", "fromPositionTransform": "Plate" } ] } ] } ] })",
                                "board.json");
    // Two copies hold objects of the same names. The checks look at the second, whose paths must
    // lead to its own Cup and Plate and not to those of the first.
    SceneObject* first = Instantiate(*t);
    SceneObject* second = Instantiate(*t);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(h.Errors().empty());
    auto* tut = second->FindPath("Tutorial")->GetComponent<HandTutorialHandler>();
    ASSERT_EQ(tut->handAnimations.size(), 2u);
    EXPECT_EQ(tut->handAnimations[0].handTutorialType, HandTutorialType::Drag);
    EXPECT_EQ(tut->handAnimations[0].fromPositionTransform.Get(), second->FindPath("Cup")->GetTransform());
    EXPECT_EQ(tut->handAnimations[0].toPositionTransform.Get(), second->FindPath("Plate")->GetTransform());
    EXPECT_EQ(tut->handAnimations[0].duration, 0.5f);
    // The second step gives no duration and gets 1.
    EXPECT_EQ(tut->handAnimations[1].duration, 1.f);
    EXPECT_FALSE(second->FindPath("Cup")->ActiveSelf()) << "the touch panel starts hidden";
    EXPECT_FALSE(second->FindPath("Tutorial/Hand/Finger")->ActiveSelf());
    EXPECT_EQ(tut->handAnimator.Get(), second->FindPath("Tutorial/Hand/Finger")->GetComponent<Animator>());

    // Both mistakes stand on the second line of the text, hence "bad.json:2". They are logged one
    // by one, so the first does not hide the second.
    auto bad = Template::FromText(R"({ "name": "Bad", "components": [ { "type": "HandTutorialHandler",
        "handAnimations": [ { "handTutorialType": "Swipe", "speed": 2 } ] } ] })",
                                  "bad.json");
    Instantiate(*bad);
    EXPECT_TRUE(h.Logged("bad.json:2"));
    EXPECT_TRUE(h.Logged("unknown value \"Swipe\""));
    EXPECT_TRUE(h.Logged("unknown hand animation member \"speed\""));
}

TEST(HandTutorialHandler, HidingDuringADragStopsItWhereItIs) {
    Harness h(kFrame);
    SceneObject* root = HandUnder(SceneObject::Create("HandTutorial"));
    auto* tut = root->AddComponent<HandTutorialHandler>();
    tut->Awake();
    tut->handAnimations = {{HandTutorialType::Drag, Spot("A", {0, 0, 0}), Spot("B", {4, 0, 0}), 2}};
    tut->PlayNextTutorial();
    // After the 0.3 s hold, 0.7 s of the 2 s drag have passed. The bounds are wide, so they do not
    // depend on how the move is eased.
    h.Advance(1.0f);
    tut->HideTutorial();
    Vector3 stopped = root->GetTransform()->Position();
    EXPECT_GT(stopped.x, 0.1f);
    EXPECT_LT(stopped.x, 3.9f);
    h.Advance(4);
    EXPECT_TRUE(Near(root->GetTransform()->Position(), stopped));
    EXPECT_FALSE(tut->Hand()->ActiveSelf());
    EXPECT_FALSE(tut->dragRoutine.IsRunning());
}

TEST(HandTutorialHandler, AHandlerWithoutAHandOrWithHalfAStepLogsAndCarriesOn) {
    Harness h(kFrame);
    // Awake() runs inside AddComponent() and finds no hand below this object, so the message is
    // there before a step is set.
    auto* tut = SceneObject::Create("Bare")->AddComponent<HandTutorialHandler>();
    EXPECT_TRUE(h.Logged("no hand object"));
    tut->handAnimations = {{HandTutorialType::Drag, Spot("A", {1, 0, 0}), nullptr, 1},
                           {HandTutorialType::Tap, nullptr, nullptr, 1}};
    tut->PlayNextTutorial();
    tut->PlayNextTutorial();
    h.Advance(1);
    EXPECT_TRUE(h.Logged("drag step without toPositionTransform"));
    EXPECT_TRUE(h.Logged("tutorial step without fromPositionTransform"));
}

namespace {
// A drag hand with short waits, so that several demonstrations fit into a few seconds. It counts
// the start events and notes the time of each process event, which comes at the beginning of a
// demonstration.
struct DragRig {
    SceneObject* root;
    FingerDragDropTutoScript* tuto;
    Transform* start;
    Transform* end;
    std::vector<float> processAt;
    int starts = 0;

    explicit DragRig(bool rub) {
        start = Spot("Start", {-3, 0, 0});
        end = Spot("End", {3, 2, 0});
        root = HandUnder(SceneObject::Create("DragHand"));
        tuto = root->AddComponent<FingerDragDropTutoScript>();
        tuto->anim = FingerOf(root);
        tuto->tapWaitTime = 0.2f;
        tuto->handMoveTime = 0.5f;
        tuto->pauseTime = 0.3f;
        tuto->rubHandMoveTime = 0.1f;
        tuto->ChangeStartTarget(start);
        tuto->ChangeEndTarget(end);
        tuto->SetIsRub(rub);
        // The listeners hold `this`, so a rig must stay where it was built and not be copied.
        tuto->onTutoStart.AddListener([this] { ++starts; });
        tuto->onTutoProcess.AddListener([this] { processAt.push_back(Time::Now()); });
    }
    Vector3 At() const { return root->GetTransform()->Position(); }
};
}  // namespace

TEST(FingerDragDropTutoScript, RepeatsOneDemonstrationPerPeriodAlsoWhenShownTwice) {
    struct Case {
        bool rub;
        float period;  // a frame, the tap, the carry, then the pause or two rubs of 1x + 2x
    };
    // This makes 1.01 s with the pause and 1.31 s with the rubs.
    for (const Case& c :
         {Case{false, kFrame + 0.2f + 0.5f + 0.3f}, Case{true, kFrame + 0.2f + 0.5f + 6 * 0.1f}}) {
        Harness h(kFrame);
        DragRig rig(c.rub);
        rig.tuto->ShowTuto();
        // Forgets the first showing, so that the list holds what the second one causes. Were the
        // first loop still running, its events would fall in between and make the gaps too short.
        rig.processAt.clear();
        rig.tuto->ShowTuto();
        EXPECT_EQ(rig.starts, 2);
        EXPECT_EQ(rig.processAt.size(), 1u);
        h.Advance(0.1f);
        EXPECT_TRUE(Near(rig.At(), rig.start->Position())) << "rub " << c.rub;
        EXPECT_EQ(rig.tuto->anim->CurrentStateName(), "HandTapAnimSR");
        h.Advance(0.2f);
        EXPECT_EQ(rig.tuto->anim->CurrentStateName(), "HandIdleAnimHolded");
        h.Advance(0.5f);
        // At 0.8 s the carry, over at 0.71 s, is followed by the pause, so the hand rests on the
        // end target. With rubbing it is already moving again, so its place is not checked.
        if (!c.rub) {
            EXPECT_TRUE(Near(rig.At(), rig.end->Position(), 0.02f));
        }
        // Four more periods on top of the 0.8 s give at least five events, even if the waits of
        // each round run late by their four frames.
        h.Advance(4 * c.period);
        ASSERT_GE(rig.processAt.size(), 5u) << "rub " << c.rub;
        for (size_t i = 1; i < rig.processAt.size(); ++i) {
            float gap = rig.processAt[i] - rig.processAt[i - 1];
            // A wait ends on the first frame at or after it, so each of the four waits can add one.
            EXPECT_GE(gap, c.period - 1e-4f) << "rub " << c.rub << " cycle " << i;
            EXPECT_LE(gap, c.period + 4 * kFrame + 1e-4f) << "rub " << c.rub << " cycle " << i;
        }
        EXPECT_EQ(rig.starts, 2);
    }
}

TEST(FingerDragDropTutoScript, RubsAroundTheEndTargetAsLocalOffsets) {
    Harness h(kFrame);
    DragRig rig(true);
    // The offsets from the end target are (-1, 1, 0) and (1, 2, 0): the target (3, 2, 0) gives (2,
    // 3, 0) and (4, 4, 0). They are worked out again whenever the end target changes, and its
    // depth is kept.
    EXPECT_TRUE(Near(rig.tuto->endPos_1, Vector3(2, 3, 0)));
    EXPECT_TRUE(Near(rig.tuto->endPos_2, Vector3(4, 4, 0)));
    rig.tuto->ChangeEndTarget(Spot("Deep", {1, 1, -5}));
    EXPECT_TRUE(Near(rig.tuto->endPos_1, Vector3(0, 2, -5)));
    EXPECT_TRUE(Near(rig.tuto->endPos_2, Vector3(2, 3, -5)));
    rig.tuto->ChangeEndTarget(rig.end);

    rig.tuto->ShowTuto();
    h.Advance(kFrame + 0.2f + 0.5f);
    // Two rubs of 0.1 s out and 0.2 s over, each leg ending exactly on its offset.
    Transform* hand = rig.root->GetTransform();
    bool was1 = false, was2 = false;
    int reached1 = 0, reached2 = 0;
    // Sample() is used here just to run code once a frame; the lambda returns false, so no times
    // are collected.
    Sample(h, 0.6f, [&] {
        bool at1 = Near(hand->LocalPosition(), rig.tuto->endPos_1),
             at2 = Near(hand->LocalPosition(), rig.tuto->endPos_2);
        // Counts arrivals and not frames: a hand that stays on a point for several frames is
        // counted once, when it gets there.
        reached1 += at1 && !was1, reached2 += at2 && !was2;
        was1 = at1, was2 = at2;
        return false;
    });
    EXPECT_EQ(reached1, 2);
    EXPECT_EQ(reached2, 2);
}

TEST(FingerDragDropTutoScript, AHiddenHandStopsAndShowingItAgainStartsOneFreshDemonstration) {
    Harness h(kFrame);
    DragRig rig(false);
    rig.tuto->ShowTuto();
    h.Advance(0.45f);  // in the middle of the carry
    rig.root->SetActive(false);
    Vector3 hiddenAt = rig.At();
    // Noted after hiding, so any later event must come from a loop that went on.
    size_t processed = rig.processAt.size();
    h.Advance(3);
    EXPECT_EQ(rig.processAt.size(), processed);
    EXPECT_TRUE(Near(rig.At(), hiddenAt)) << "no tween slides a hidden hand";
    EXPECT_FALSE(rig.tuto->moveRoutine.IsRunning());

    rig.root->SetActive(true);
    // Shown and started by separate calls; the old demonstration does not resume in the middle of
    // its carry.
    rig.tuto->ShowTuto();
    h.Advance(0.1f);
    EXPECT_TRUE(Near(rig.At(), rig.start->Position()));
    h.Advance(3);
    EXPECT_EQ(rig.processAt.size(), processed + 4);  // at 0, ~1, ~2 and ~3 s of the 3.1 s

    // Reset in the middle of a carry: the hand stays where it was stopped.
    h.Advance(0.45f);
    // The last demonstration began at about 3.03 s and the clock stands at 3.55 s, so the hand is
    // some 0.5 s into it, within the carry that lasts from 0.21 s to 0.71 s.
    rig.tuto->ResetMethod();
    Vector3 resetAt = rig.At();
    h.Advance(2);
    EXPECT_TRUE(Near(rig.At(), resetAt));
}

TEST(FingerTapScript, PlacesTheHandOnItsTargetEachTimeItIsShown) {
    // With `parent` set the hand becomes a child of its target and rides on it. A scale of -1
    // leaves the hand's own scale alone.
    struct Case {
        const char* name;
        bool parent;
        float scale;
        Vector3 expectedScale;
    };
    for (const Case& c :
         {Case{"free", false, -1, {1, 1, 1}}, Case{"riding, scaled", true, 0.5f, {0.5f, 0.5f, 0.5f}},
          Case{"riding, own scale", true, -1, {1, 1, 1}}}) {
        Harness h(kFrame);
        Transform* target = Spot("Target", {2, 3, -4});
        SceneObject* root = HandUnder(SceneObject::Create("TapHand"));
        // Hidden while it is being set up, because the script places the hand when it is shown.
        root->SetActive(false);
        auto* tap = root->AddComponent<FingerTapScript>();
        tap->anim = FingerOf(root);
        tap->isTap = true;
        tap->SetTargetTransform(target, c.parent, c.scale);
        root->SetActive(true);
        // The hand takes the target's x and y but stays at depth 0, although the target lies at
        // -4.
        EXPECT_TRUE(Near(root->GetTransform()->Position(), {2, 3, 0})) << c.name;
        EXPECT_EQ(root->GetTransform()->Parent(), c.parent ? target : nullptr) << c.name;
        EXPECT_TRUE(Near(root->GetTransform()->LocalScale(), c.expectedScale)) << c.name;
        // Moving the target tells the cases apart: a riding hand follows to (-1, -1, 0), a free
        // one stays at (2, 3, 0).
        target->SetPosition({-1, -1, -4});
        h.Step();
        Vector3 expected = c.parent ? Vector3(-1, -1, 0) : Vector3(2, 3, 0);
        EXPECT_TRUE(Near(root->GetTransform()->Position(), expected)) << c.name;
    }
}

TEST(FingerTapScript, TheRubStaysWhenBothAreAskedAlsoAfterTheHandIsShownAgain) {
    Harness h(kFrame);
    SceneObject* root = HandUnder(SceneObject::Create("TapHand"));
    root->SetActive(false);
    auto* tap = root->AddComponent<FingerTapScript>();
    tap->anim = FingerOf(root);
    tap->isTap = true;
    tap->isRub = true;
    tap->targetTransform = Spot("Target", {1, 1, 0});
    // The second round covers showing the hand again, where the tap could win if the rub were
    // chosen only once.
    for (int shown = 0; shown < 2; ++shown) {
        root->SetActive(true);
        h.Step(2);
        // The finger's animator is enabled after the script and starts from its default state.
        EXPECT_EQ(FingerOf(root)->CurrentStateName(), "HandRub") << "showing " << shown;
        root->SetActive(false);
        h.Step();
    }
    auto* art = root->FindPath("Hand/Finger/Art")->GetComponent<SpriteRenderer>();
    // The order is written to this renderer, so it has to be assigned before SetHandTutoOrder() is
    // called.
    tap->handSprite = art;
    tap->SetHandTutoOrder(7);
    EXPECT_EQ(art->sortingOrder, 7);
}

TEST(FingerTraceTutoScript, TracesThePathAndStartsOverOnPointZero) {
    Harness h(kFrame);
    SceneObject* root = HandUnder(SceneObject::Create("TraceHand"));
    auto* trace = root->AddComponent<FingerTraceTutoScript>();
    trace->anim = FingerOf(root);
    std::vector<Vector3> path = {{0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {3, 0, 3}};
    trace->ShowTuto(path);
    // The depth is set to 0 in the caller's own list, so a path that needs its depth later has to
    // be copied first.
    for (const Vector3& p : path) EXPECT_EQ(p.z, 0);
    EXPECT_TRUE(Near(root->GetTransform()->Position(), {0, 0, 0}));
    EXPECT_EQ(trace->anim->CurrentStateName(), "HandTapAnimSR");

    // Press 0.5 s, then a new move every 0.05 s; each move lasts 1.5 / 4 s, so the hand glides.
    h.Advance(0.5f + 3 * 0.05f);
    EXPECT_EQ(trace->anim->CurrentStateName(), "HandIdleAnimHolded");
    // A move takes 0.375 s but the next one starts after 0.05 s, so the hand trails behind the
    // points and lies somewhere between the ends of the path.
    float x = root->GetTransform()->Position().x;
    EXPECT_GT(x, 0.2f);
    EXPECT_LT(x, 3.0f);
    // Starts over after the last move's 0.05 s and the 0.5 s pause: back on point 0, not
    // pulled along by the glide that is still running.
    h.Advance(0.5f + 0.05f);
    // About 1.2 s after the start the hand is back on point 0 and presses for 0.5 s. Of the 30
    // frames sampled, 20 must find it there, which leaves room for waits that end late.
    auto back = Sample(h, 0.3f, [&] { return Near(root->GetTransform()->Position(), {0, 0, 0}); });
    ASSERT_FALSE(back.empty());
    EXPECT_GE(back.size(), 20u) << "stays on point 0 while it presses";

    std::vector<Vector3> none;
    // An empty path stops the trace in progress and starts no new one.
    trace->ShowTuto(none);
    EXPECT_FALSE(trace->moveRoutine.IsRunning());
}

TEST(FingerTraceTutoScript, ASinglePointIsTappedEveryTapAndPause) {
    Harness h(kFrame);
    SceneObject* root = HandUnder(SceneObject::Create("TraceHand"));
    auto* trace = root->AddComponent<FingerTraceTutoScript>();
    trace->anim = FingerOf(root);
    trace->tapWaitTime = 0.3f;
    trace->pauseTime = 0.2f;
    std::vector<Vector3> one = {{1, 2, 0}};
    trace->ShowTuto(one);
    // Starts as true, so the tap that ShowTuto() has just begun is not counted as a new one.
    bool wasTap = true;
    std::vector<float> taps = Sample(h, 2.6f, [&] {
        bool tap = trace->anim->IsInState("HandTapAnimSR");
        bool began = tap && !wasTap;
        wasTap = tap;
        return began;
    });
    ASSERT_GE(taps.size(), 4u);
    // Tap and pause make 0.3 + 0.2 = 0.5 s, and each of the two waits can end a frame late.
    for (size_t i = 1; i < taps.size(); ++i) EXPECT_NEAR(taps[i] - taps[i - 1], 0.5f, 2 * kFrame + 1e-4f);
    EXPECT_TRUE(Near(root->GetTransform()->Position(), {1, 2, 0}));

    trace->ResetMethod();
    EXPECT_FALSE(trace->moveRoutine.IsRunning());
}
