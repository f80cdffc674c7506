/*
 * Checks when animation events are raised, how often and in what order. An AnimatorRig plays a
 * controller given as text, and its EventLog writes down the handler calls with their frame
 * number, which the tests compare. Frames last 0.1 s and the first shows time 0, so an event at
 * time t of the starting state falls in frame t / 0.1 + 1.
 */
#include <gtest/gtest.h>

#include "AnimatorRig.h"

namespace {
using Calls = std::vector<std::string>;

// "Once" is listed first and so is the state that starts by itself. Several states put two events
// at the same time, to fix that they are raised in listed order and what happens if the first
// handler changes the state or destroys the object.
const char* EventController = R"({
  "states": [
    { "name": "Once", "clip": { "length": 0.5, "events": [
        { "time": 0, "method": "OnBegin" },
        { "time": 0.2, "method": "TakeFloat", "float": 2.5 },
        { "time": 0.3, "method": "TakeInt", "int": 7 },
        { "time": 0.3, "method": "TakeString", "string": "hi" },
        { "time": 0.4, "method": "TakeObject", "object": "Glow" },
        { "time": 0.5, "method": "OnEnd" } ] } },
    { "name": "Loop", "loop": true, "clip": { "length": 0.3, "events": [
        { "time": 0, "method": "OnBegin" }, { "time": 0.3, "method": "OnEnd" } ] } },
    { "name": "Switch", "clip": { "length": 0.2, "events": [
        { "time": 0.1, "method": "Hit" }, { "time": 0.1, "method": "OnEnd" } ] } },
    { "name": "Gone", "clip": { "length": 0.2, "events": [
        { "time": 0, "method": "Vanish" }, { "time": 0, "method": "OnEnd" } ] } },
    { "name": "Nameless", "clip": { "length": 0.1, "events": [ { "time": 0.1, "method": "Nope" } ] } } ] })";
}  // namespace

TEST(AnimationEvent, RaisedOnceEachFromTheFirstFrameToTheEndOfAClipThatStops) {
    AnimatorRig r(EventController);
    // Thirty frames run far past the 0.5 s clip, so an event repeated after the end would show up.
    // The event at 0.2 s falls in frame 3, the one at 0.5 s in frame 6.
    r.h.Step(30);
    EXPECT_EQ(r.log->calls, (Calls{"OnBegin()@1", "TakeFloat(2.50)@3", "TakeInt(7)@4", "TakeString(hi)@4",
                                   "TakeObject(Glow)@5", "OnEnd()@6"}));
}

TEST(AnimationEvent, TheFirstFrameOfAPlayedStateRaisesItsStartEvents) {
    AnimatorRig r(EventController);
    r.h.Step(2);
    r.log->calls.clear();
    r.anim->Play("Loop");
    EXPECT_TRUE(r.log->calls.empty()) << "nothing before the animator's next update";
    r.h.Step();
    EXPECT_EQ(r.log->calls, (Calls{"OnBegin()@3"}));
}

TEST(AnimationEvent, PlayOfTheSameStateRaisesNothingAgainUnlessRestarted) {
    AnimatorRig r(EventController);
    // Three frames reach 0.2 s, so OnBegin and TakeFloat have already been raised when Play is
    // called.
    r.h.Step(3);
    r.anim->Play("Once");
    r.h.Step(10);
    EXPECT_EQ(r.log->Count("OnBegin"), 1);
    EXPECT_EQ(r.log->Count("TakeFloat"), 1);
    EXPECT_EQ(r.log->Count("OnEnd"), 1);
    r.anim->Play("Once");  // ended and stopped; still the playing state
    r.h.Step(10);
    EXPECT_EQ(r.log->Count("OnBegin"), 1);
    // An explicit start time restarts the state even though it is the current one.
    r.anim->Play("Once", 0, 0);
    r.h.Step(10);
    EXPECT_EQ(r.log->Count("OnBegin"), 2);
    EXPECT_EQ(r.log->Count("OnEnd"), 2);
    // 0.7 x 0.5 s = 0.35 s, so only the events at 0.4 s and 0.5 s are still ahead; TakeFloat at
    // 0.2 s stays at two calls.
    r.anim->Play("Once", -1, 0.7f);  // past the middle: only the later events
    r.h.Step(10);
    EXPECT_EQ(r.log->Count("TakeFloat"), 2);
    EXPECT_EQ(r.log->Count("TakeObject"), 3);
    EXPECT_EQ(r.log->Count("OnEnd"), 3);
}

TEST(AnimationEvent, ALoopRaisesItsEventsEveryPass) {
    AnimatorRig r(EventController);
    r.anim->Play("Loop");
    r.h.Step(11);  // first frame, then 1 s: passes end at 0.3, 0.6 and 0.9
    // Starts fall at 0, 0.3, 0.6 and 0.9 s, ends at the last three of these.
    EXPECT_EQ(r.log->Count("OnBegin"), 4);
    EXPECT_EQ(r.log->Count("OnEnd"), 3);
}

TEST(AnimationEvent, AHandlerThatSwitchesStateStopsTheRestOfTheOldOnes) {
    AnimatorRig r(EventController);
    r.log->playOnHit = "Loop";
    r.anim->Play("Switch");
    r.h.Step(3);
    // OnEnd shares its time with Hit, but belongs to a state that Hit has just left, so it is
    // dropped. The new state begins in the next frame.
    EXPECT_EQ(r.log->calls, (Calls{"Hit()@2", "OnBegin()@3"}));
    EXPECT_EQ(r.anim->CurrentStateName(), "Loop");
}

TEST(AnimationEvent, AHandlerMayDestroyTheAnimatedObject) {
    AnimatorRig r(EventController);
    // Ref notices that its object is gone, which the rig's plain pointer cannot.
    Ref<SceneObject> hand(r.hand);
    // Vanish destroys the object during event handling, with another event of the same time still
    // waiting.
    r.anim->Play("Gone");
    r.h.Step(3);
    EXPECT_FALSE(hand);
}

TEST(AnimationEvent, AMethodNoComponentHasIsLogged) {
    AnimatorRig r(EventController);
    r.anim->Play("Nameless");
    r.h.Step(3);
    EXPECT_TRUE(r.h.Logged("no component of 'Hand' has a method 'Nope'"));
}

TEST(AnimationEvent, TriggeredTransitionsRaiseTheEndOfTheOldAndTheStartOfTheNewInOneFrame) {
    AnimatorRig r(R"({
      "states": [
        { "name": "A", "clip": { "length": 0.2, "events": [ { "time": 0.2, "method": "OnEnd" } ] } },
        { "name": "B", "clip": { "length": 0.2, "events": [ { "time": 0, "method": "OnBegin" } ] } } ],
      "transitions": [ { "from": "A", "to": "B", "exitTime": 1 } ] })");
    r.h.Step(5);
    // "A" reaches its exit time in frame 3; its last event must come before the first of "B".
    EXPECT_EQ(r.log->calls, (Calls{"OnEnd()@3", "OnBegin()@3"}));
}
