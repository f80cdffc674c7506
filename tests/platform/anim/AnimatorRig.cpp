/*
 * Supplies the animator tests with a handler component that records its calls and a small scene to
 * play them in. Parse turns controller text into a controller, the rig gives it to the Animator,
 * and the events raised while stepping come back by method name into EventLog.
 */
#include "AnimatorRig.h"

#include <gtest/gtest.h>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

// Registers the component type during static initialisation, before a test runs; the variable
// itself is never read.
[[maybe_unused]] const bool kEventLogType = ClassDB::Define<EventLog>("EventLog");

// Events find their handlers by these names, so a new handler must be listed here to be reachable.
void EventLog::Reflect(ClassBuilder<EventLog>& t) {
    t.Method("OnBegin", &EventLog::OnBegin)
        .Method("OnEnd", &EventLog::OnEnd)
        .Method("Hit", &EventLog::Hit)
        .Method("TakeFloat", &EventLog::TakeFloat)
        .Method("TakeInt", &EventLog::TakeInt)
        .Method("TakeString", &EventLog::TakeString)
        .Method("TakeObject", &EventLog::TakeObject)
        .Method("Vanish", &EventLog::Vanish);
}

void EventLog::Note(const std::string& s) {
    calls.push_back(s + "@" + std::to_string(Time::FrameCount()));
}

void EventLog::Hit() {
    Note("Hit()");
    if (!playOnHit.empty()) GetComponent<Animator>()->Play(playOnHit);
}

void EventLog::Vanish() {
    Note("Vanish()");
    // Must come last: the component goes with its owner, so no member may be touched afterwards.
    DestroyImmediate(Owner());
}

int EventLog::Count(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 matches only at the start of the entry; the comparison adds 0 or 1.
    for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}

// With a null list, document errors fail the test; otherwise they are handed to the caller.
// Malformed JSON fails it either way.
std::shared_ptr<const AnimatorController> AnimatorRig::Parse(const std::string& text,
                                                             std::vector<std::string>* errors) {
    std::string error;
    Json doc = Json::Parse(text, &error);
    EXPECT_EQ(error, "");
    LoadContext ctx;
    ctx.file = "inline.json";
    auto c = AnimatorController::FromJson(
        doc, ctx, "inline",
        [](const std::string& path, const Json&, LoadContext&) { return AnimationLibrary::LoadClip(path); });
    if (errors)
        *errors = ctx.errors;
    else
        EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    return c;
}

AnimatorRig::AnimatorRig(const std::string& controller) {
    hand = SceneObject::Create("Hand");
    glow = SceneObject::Create("Glow", hand->GetTransform());
    log = hand->AddComponent<EventLog>();
    anim = hand->AddComponent<Animator>();
    anim->SetController(Parse(controller, nullptr));
}
