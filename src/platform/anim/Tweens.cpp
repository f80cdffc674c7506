/*
 * Owns the top-level tweens and drives them once per update. Adopt appends a tween, Withdraw moves
 * one out for a sequence to own, and Update advances the rest in creation order. Killing only
 * marks a tween; Compact frees the marked ones once neither the update loop nor a callback is
 * running. That is why loops that can run callbacks go by index up to a count taken beforehand,
 * and why entries are checked for null and killed.
 */
#include "platform/anim/Tweens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/anim/TweenCore.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace tween_detail {
namespace {
// Frame times add up in float steps; without slack a 0.3 s tween at 0.1 s frames would end a
// frame late.
constexpr double TimeSlack = 1e-5;

struct TweenList {
    std::vector<std::unique_ptr<TweenCore>> tweens;  // creation order; null where one was withdrawn
    bool updating = false;
};
TweenList& List() {
    static TweenList list;
    return list;
}

// Frees what is dead, unless a callback or the update loop is still running over it.
void Compact() {
    TweenList& l = List();
    if (l.updating || CallbackDepth() > 0) return;
    std::erase_if(l.tweens, [](const std::unique_ptr<TweenCore>& t) { return !t || t->killed; });
}

// A scene object also matches tweens bound to its components, but a component does not match
// tweens bound to its owner.
bool Matches(const TweenCore& t, const Object* target, const SceneObject* asObject) {
    if (!t.bound) return false;
    Object* o = t.target.Get();
    if (!o) return false;
    if (o == target) return true;
    if (!asObject) return false;
    auto* c = dynamic_cast<Component*>(o);
    return c && c->Owner() == asObject;
}

}  // namespace

TweenId Adopt(std::unique_ptr<TweenCore> tween) {
    TweenId id = tween->id;
    List().tweens.push_back(std::move(tween));
    return id;
}

std::unique_ptr<TweenCore> Withdraw(TweenId id) {
    auto& tweens = List().tweens;
    // Searches from the back, where fresh tweens sit. The emptied entry stays as null so that the
    // indices of a running loop keep their meaning.
    for (auto it = tweens.rbegin(); it != tweens.rend(); ++it)
        if (*it && (*it)->id == id) return std::move(*it);
    return nullptr;
}

}  // namespace tween_detail

using namespace tween_detail;

void Tweens::Update() {
    TweenList& l = List();
    // A callback that calls Update again would otherwise advance every tween twice in one frame.
    if (l.updating) return;
    l.updating = true;
    const float dt = Time::DeltaTime(), udt = Time::UnscaledDeltaTime();
    // Tweens created by callbacks below land after `count` and wait for the next frame.
    const size_t count = l.tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer survives callbacks that add tweens: the vector may reallocate, but the
        // tween it points to does not move.
        TweenCore* t = l.tweens[i].get();
        if (!t || t->killed) continue;
        if (t->TargetLost()) {
            t->killed = true;
            continue;
        }
        if (t->paused) continue;
        t->elapsed += t->unscaled ? udt : dt;
        if (t->elapsed + TimeSlack < t->delay) continue;
        const double pos = std::max(t->elapsed - t->delay, 0.0), full = t->FullDuration();
        // With delay 0.2 and duration 0.3, elapsed 0.5 gives pos 0.3 and ends the tween. Duration
        // 0 is done on the first update past the delay; an endless tween has infinite length and
        // never is.
        const bool done = pos + TimeSlack >= full;
        // Passing full rather than pos drops any overshoot, so the last render lands on the end.
        if (!Advance(*t, done ? full : pos)) continue;
        if (done) {
            // Set before the callback, so the tween's own handle already reads inactive inside
            // onComplete.
            t->killed = true;
            Fire(t->onComplete);
        }
    }
    l.updating = false;
    Compact();
}

int Tweens::Kill(Object* target, bool complete) {
    if (!target) return 0;
    const auto* asObject = dynamic_cast<const SceneObject*>(target);
    int killed = 0;
    auto killOne = [&](TweenCore& t) {
        // A completion run earlier in this call may have killed this tween already; it is not
        // counted twice.
        if (t.killed) return;
        ++killed;
        if (complete) CompleteNow(t);
        t.killed = true;
    };
    // Indices, not iterators: a completion may create tweens, and those are not this call's.
    auto& tweens = List().tweens;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* t = tweens[i].get();
        if (!t || t->killed) continue;
        if (Matches(*t, target, asObject)) {
            killOne(*t);
            // A matching sequence counts as one kill and its nested tweens are not visited.
            // Otherwise only the matching nested tweens die and the sequence itself plays on.
            continue;
        }
        t->ForEachNested([&](TweenCore& n) {
            if (!n.killed && Matches(n, target, asObject)) killOne(n);
        });
    }
    Compact();
    return killed;
}

void Tweens::KillAll() {
    for (auto& t : List().tweens)
        if (t) t->killed = true;
    Compact();
}

bool Tweens::IsTweening(Object* target) {
    if (!target) return false;
    const auto* asObject = dynamic_cast<const SceneObject*>(target);
    bool found = false;
    for (auto& t : List().tweens) {
        if (!t || t->killed) continue;
        if (Matches(*t, target, asObject)) return true;
        // The visit cannot be cut short, so the flag keeps an earlier hit while the remaining
        // nested tweens are walked.
        t->ForEachNested([&](TweenCore& n) { found = found || (!n.killed && Matches(n, target, asObject)); });
        if (found) return true;
    }
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    // Counts a sequence as one and includes paused or delayed tweens.
    for (auto& t : List().tweens) n += t && !t->killed && !t->TargetLost();
    return n;
}

void Tweens::Reset() {
    List().tweens.clear();
}
