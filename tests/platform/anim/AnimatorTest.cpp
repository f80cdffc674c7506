/*
 * Checks how the Animator moves between states and what it writes to the scene. The tests set
 * triggers and bools or call Play, step the rig in frames of 0.1 s, and read back the state name,
 * the normalized time and the transforms. A newly entered state shows time 0 in its first frame,
 * so after n frames it stands at (n - 1) x 0.1 s. Requests made between steps take effect in the
 * next one, which is why a step follows them before the result is read.
 */
#include <gtest/gtest.h>

#include "AnimatorRig.h"

namespace {
// "Idle" is listed first and is the starting state. "Idle" drives only x and "Tap" only y, so one
// state's effect can be told from the other's. "Open" has no curves and exists for its time alone;
// "*" lets it be entered from the other states.
const char* HandController = R"({
  "controller": "Hand",
  "parameters": [ { "name": "TAP", "type": "trigger" }, { "name": "open", "type": "bool" } ],
  "states": [
    { "name": "Idle", "loop": true,
      "clip": { "length": 1, "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [1, 10]] } ] } },
    { "name": "Tap", "clip": { "length": 0.5, "curves": [ { "property": "localPosition.y", "keys": [[0, 0], [0.5, 5]] } ] } },
    { "name": "Open", "clip": { "length": 0.3 } } ],
  "transitions": [
    { "from": "Idle", "to": "Tap", "trigger": "TAP" },
    { "from": "Tap", "to": "Idle", "exitTime": 1 },
    { "from": "*", "to": "Open", "bool": "open" },
    { "from": "Open", "to": "Idle", "bool": "open", "value": false } ] })";
}  // namespace

TEST(Animator, TriggerEntersAStateAndExitTimeLeavesIt) {
    AnimatorRig r(HandController);
    r.h.Step();
    EXPECT_EQ(r.anim->CurrentStateName(), "Idle");
    r.anim->SetTrigger("TAP");
    r.h.Step();  // frame 2: the trigger is used and Tap shows its first frame
    EXPECT_EQ(r.anim->CurrentStateName(), "Tap");
    EXPECT_EQ(r.hand->GetTransform()->LocalPosition().y, 0.f);
    r.h.Step(3);
    // 0.3 s into a 0.5 s clip that rises to 5 gives y = 3, and a normalized time of 0.3 / 0.5 =
    // 0.6.
    EXPECT_NEAR(r.hand->GetTransform()->LocalPosition().y, 3.f, 1e-4);
    EXPECT_NEAR(r.anim->NormalizedTime(), 0.6f, 1e-4);
    r.h.Step();
    EXPECT_EQ(r.anim->CurrentStateName(), "Tap");
    r.h.Step();  // frame 7: 0.5 s into Tap, its exit time
    EXPECT_EQ(r.anim->CurrentStateName(), "Idle");
    // "Idle" has no curve for y, so the value written last by "Tap" stays.
    EXPECT_EQ(r.hand->GetTransform()->LocalPosition().y, 5.f) << "Tap ended on its last key";
    r.h.Step(3);
    EXPECT_EQ(r.anim->CurrentStateName(), "Idle") << "the trigger was used up";
}

TEST(Animator, AnUnusedTriggerWaitsUntilResetOrUsed) {
    AnimatorRig r(HandController);
    r.anim->SetTrigger("TAP");
    r.h.Step(2);
    ASSERT_EQ(r.anim->CurrentStateName(), "Tap");
    r.anim->SetTrigger("TAP");  // nothing in Tap uses it: it stays set
    // 0.6 s outlasts Tap's 0.5 s, so the animator passes through Idle and is in Tap again within
    // this span.
    r.h.Advance(0.6f);
    EXPECT_EQ(r.anim->CurrentStateName(), "Tap") << "back in Idle, which used the waiting trigger";

    r.anim->SetTrigger("TAP");
    // Cleared while Tap is still playing, so the same 0.6 s now end in Idle.
    r.anim->ResetTrigger("TAP");
    r.h.Advance(0.6f);
    EXPECT_EQ(r.anim->CurrentStateName(), "Idle");
    r.h.Step(3);
    EXPECT_EQ(r.anim->CurrentStateName(), "Idle");
}

TEST(Animator, BoolsLeadInAndOutAndAnyStateDoesNotReenterItself) {
    AnimatorRig r(HandController);
    r.h.Step();
    r.anim->SetBool("open", true);
    EXPECT_TRUE(r.anim->GetBool("open"));
    r.h.Step();
    EXPECT_EQ(r.anim->CurrentStateName(), "Open");
    // The bool stays true all this time, so the transition from "*" holds in each frame and would
    // restart "Open" if a state could enter itself.
    r.h.Step(5);
    EXPECT_EQ(r.anim->CurrentStateName(), "Open");
    // 0.5 s in a clip of 0.3 s gives about 1.67: the normalized time of a state that does not loop
    // runs on past 1.
    EXPECT_NEAR(r.anim->NormalizedTime(), 0.5f / 0.3f, 1e-3) << "time went on: not entered again";
    r.anim->SetBool("open", false);
    r.h.Step();
    EXPECT_EQ(r.anim->CurrentStateName(), "Idle");
}

TEST(Animator, UnknownNamesAreLoggedAndChangeNothing) {
    AnimatorRig r(HandController);
    r.h.Step();
    r.anim->Play("Tapp");
    // "open" exists, but as a bool, so the message differs from that for an unknown name.
    r.anim->SetTrigger("open");
    r.anim->SetBool("nope", true);
    r.h.Step();
    EXPECT_EQ(r.anim->CurrentStateName(), "Idle");
    EXPECT_TRUE(r.h.Logged("no state 'Tapp'"));
    EXPECT_TRUE(r.h.Logged("parameter 'open' is not a trigger"));
    EXPECT_TRUE(r.h.Logged("no parameter 'nope'"));
}

TEST(Animator, PlayOfThePlayingStateKeepsItsTimeUnlessOneIsGiven) {
    AnimatorRig r(HandController);
    r.h.Step(6);  // 0.5 s into Idle
    r.anim->Play("Idle");
    r.h.Step();
    // The time moves on from 0.5 to 0.6, as if Play had not been called.
    EXPECT_NEAR(r.anim->NormalizedTime(), 0.6f, 1e-4);
    // The time is normalized. The next frame shows exactly 0.25 without adding its own 0.1 s, and
    // x is 0.25 x 10 = 2.5.
    r.anim->Play("Idle", 0, 0.25f);
    r.h.Step();
    EXPECT_NEAR(r.anim->NormalizedTime(), 0.25f, 1e-4);
    EXPECT_NEAR(r.hand->GetTransform()->LocalPosition().x, 2.5f, 1e-4);
}

TEST(Animator, CrossFadeBlendsFromTheStateItLeaves) {
    // Each clip has a single key, so both hold still at 0 and 10 and any value in between comes
    // from the blend alone.
    AnimatorRig r(R"({
      "parameters": [ { "name": "go", "type": "trigger" } ],
      "states": [
        { "name": "Left", "clip": { "curves": [ { "property": "localPosition.x", "keys": [[0, 0]] } ] } },
        { "name": "Right", "clip": { "curves": [ { "property": "localPosition.x", "keys": [[0, 10]] } ] } } ],
      "transitions": [ { "from": "Left", "to": "Right", "trigger": "go", "duration": 0.4 } ] })");
    r.h.Step();
    r.anim->SetTrigger("go");
    // A fade of 0.4 s advances by 0.1 / 0.4 = 0.25 a frame, or 2.5 units. The frame that uses the
    // trigger still shows the old pose, and the last entry shows that the value stays at 10.
    const float expected[] = {0, 2.5f, 5, 7.5f, 10, 10};
    for (float x : expected) {
        r.h.Step();
        EXPECT_NEAR(r.hand->GetTransform()->LocalPosition().x, x, 1e-3);
    }
    EXPECT_EQ(r.anim->CurrentStateName(), "Right");
    EXPECT_FALSE(r.anim->IsInTransition());
}

TEST(Animator, KeyframesDrivePositionScaleRotationAndActiveFlags) {
    AnimatorRig r(R"({ "states": [ { "name": "Pose", "loop": true, "clip": { "length": 1, "curves": [
        { "property": "localPosition", "keys": [[0, [0, 0]], [1, [2, 4]]] },
        { "property": "localScale", "interpolation": "stepped", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]] },
        { "property": "rotation", "keys": [[0, 0], [1, 90]] },
        { "path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]] } ] } } ] })");
    Transform* t = r.hand->GetTransform();
    // z starts at 3, a value no key contains, so overwriting it would be noticed.
    t->SetLocalPosition({5, 5, 3});
    struct Frame {
        int steps;
        Vector3 position;
        float scale, rotation;
        bool glow;
    };
    // The steps add up: 1, 4, 6 and 13 frames give 0, 0.3, 0.5 and 1.2 s. The last wraps to 0.2 s,
    // where x is 0.2 x 2 = 0.4, the angle 0.2 x 90 = 18, and scale and flag are back at their
    // first keys.
    const Frame frames[] = {
        {1, {0, 0, 3}, 1, 0, false},         // first frame: time 0; two numbers leave z alone
        {3, {0.6f, 1.2f, 3}, 1, 27, false},  // 0.3 s
        {2, {1, 2, 3}, 2, 45, true},         // 0.5 s: the stepped scale and the flag switch
        {7, {0.4f, 0.8f, 3}, 1, 18, false},  // 1.2 s: looped round
    };
    for (const Frame& f : frames) {
        r.h.Step(f.steps);
        EXPECT_NEAR(glm::length(t->LocalPosition() - f.position), 0.f, 1e-4) << f.steps;
        EXPECT_EQ(t->LocalScale(), Vector3(f.scale));
        EXPECT_NEAR(t->LocalEulerAngles().z, f.rotation, 1e-3);
        EXPECT_EQ(r.glow->ActiveSelf(), f.glow);
    }
}

TEST(Animator, AMissingChildIsReportedOnceAndTheRestPlays) {
    AnimatorRig r(R"({ "states": [ { "name": "S", "clip": { "length": 1, "curves": [
        { "path": "Nowhere", "property": "localScale.x", "keys": [[0, 3]] },
        { "property": "localScale.y", "keys": [[0, 2]] } ] } } ] })");
    // Five frames evaluate the broken curve repeatedly, yet only one message is allowed.
    r.h.Step(5);
    EXPECT_EQ(r.h.CountLogged("no object at path 'Nowhere'"), 1);
    // x keeps its 1 because its curve has no target, while the curve after it still sets y to 2.
    EXPECT_EQ(r.hand->GetTransform()->LocalScale(), Vector3(1, 2, 1));
}

TEST(Animator, ReactivationStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        AnimatorRig r(HandController);
        // Covers the parameters as well as the state: with the flag off, "open" falls back to
        // false, which is also why the animator stays in Idle after its restart.
        r.anim->keepStateOnDisable = keep;
        r.anim->SetBool("open", true);
        r.h.Step(2);
        ASSERT_EQ(r.anim->CurrentStateName(), "Open");
        r.hand->SetActive(false);
        // One frame passes while the object is inactive, so switching it off and on is not over
        // within a single frame.
        r.h.Step();
        r.hand->SetActive(true);
        r.h.Step();
        EXPECT_EQ(r.anim->CurrentStateName(), keep ? "Open" : "Idle") << keep;
        EXPECT_EQ(r.anim->GetBool("open"), keep);
    }
}

TEST(Animator, SpeedScalesTheStateTime) {
    AnimatorRig r(HandController);
    r.anim->speed = 2;
    r.h.Step(3);  // first frame, then 2 x 0.1 s at double speed
    // Two frames of 0.1 s at double speed make 0.4 s of a clip 1 s long.
    EXPECT_NEAR(r.anim->NormalizedTime(), 0.4f, 1e-4);
    r.anim->SetEnabled(false);
    r.h.Step(3);
    EXPECT_NEAR(r.anim->NormalizedTime(), 0.4f, 1e-4) << "a disabled animator stands still";
}
