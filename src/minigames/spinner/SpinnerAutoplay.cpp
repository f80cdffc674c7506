/*
 * Plays a spinner game through to its next victory by tapping pictures on the screen. Play waits
 * for the animal to settle, tries one wrong picture if one shows up, then taps matching pictures
 * until the manager's victory count changes. Reachable chooses each target from the manager's
 * list, using the same isRotate and index tests as the pictures' own tap handler. The manager is
 * looked up anew at each use, so the routine ends if it disappears.
 */
#include "minigames/spinner/SpinnerAutoplay.h"

#include <vector>

#include "autoplay/AutoplayFinger.h"
#include "minigames/spinner/RotateObject.h"
#include "minigames/spinner/SpinnerWheelManager.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

void SpinnerAutoplay::Reflect(ClassBuilder<SpinnerAutoplay>& t) {
    t.Base<AutoplayHook>().Field("patienceSeconds", &SpinnerAutoplay::patienceSeconds).Seconds(120);
}

SpinnerWheelManager* SpinnerAutoplay::Manager() const {
    return GetComponent<SpinnerWheelManager>();
}

// Returns the first riding picture a tap would really hit: one that belongs to a bowl when
// `wanted` is true, one that doesn't when it is false. Null means none just now, and callers poll
// again.
RotateObject* SpinnerAutoplay::Reachable(bool wanted) const {
    SpinnerWheelManager* m = Manager();
    if (!m || Input::TouchBlocked()) return nullptr;
    std::vector<RaycastResult> hits;
    for (const Ref<SceneObject>& o : m->fruits_Object) {
        auto* p = o ? o->GetComponent<RotateObject>() : nullptr;
        if (!p || !p->isRotate) continue;
        const bool ofABowl = p->spriteIndex == SpinnerWheelManager::fruit_01 ||
                             p->spriteIndex == SpinnerWheelManager::fruit_02;
        if (ofABowl != wanted) continue;
        hits.clear();
        EventSystem::RaycastAll(AutoplayFinger::ScreenOf(o->GetTransform()->Position()), hits);
        // The picture must be the first hit at its own position; when something else comes first
        // there, the tap would go to that instead.
        if (!hits.empty() && hits.front().gameObject.Get() == o.Get()) return p;
    }
    return nullptr;
}

Routine SpinnerAutoplay::Play() {
    if (!Manager()) co_return;
    // The count is compared with its value at the start, so victories from earlier games don't end
    // this one.
    const int victories = Manager()->Victories();
    auto done = [this, victories] { return !Manager() || Manager()->Victories() != victories; };
    // The animal comes in first.
    co_await Wait::Until([this, &done] {
        SpinnerWheelManager* m = Manager();
        // done() is tested first and is true without a manager, which keeps the dereference of m
        // after it valid.
        return done() ||
               (m->currentSelectedAnimal && !Tweens::IsTweening(m->currentSelectedAnimal->GetTransform()));
    });
    // One wrong picture first, if one comes by within a few seconds (every picture may belong
    // to a bowl).
    const float lookedFrom = Time::Now();
    RotateObject* wrong = nullptr;
    co_await Wait::Until([this, &wrong, &done, lookedFrom] {
        wrong = done() ? nullptr : Reachable(false);
        // Gives up after 4 seconds, leaving `wrong` null so that the tap is skipped.
        return done() || wrong || Time::Now() - lookedFrom > 4.f;
    });
    if (wrong) {
        LogSink::Info("SpinnerAutoplay: a wrong picture, '" + wrong->Owner()->Name() + "'");
        co_await AutoplayFinger::TapWorld(wrong->GetTransform()->Position());
    }
    float lastProgress = Time::Now();
    while (!done()) {
        RotateObject* next = nullptr;
        co_await Wait::Until([this, &next, &done] {
            next = done() ? nullptr : Reachable(true);
            return done() || next;
        });
        if (!next) break;
        // The tap suspends this routine, so the picture is held by a Ref and tested again
        // afterwards.
        Ref<RotateObject> tapped(next);
        LogSink::Info("SpinnerAutoplay: '" + next->Owner()->Name() + "' to its bowl at " +
                      std::to_string(Time::Now()) + " s");
        co_await AutoplayFinger::TapWorld(next->GetTransform()->Position());
        // A picture that has stopped riding accepted the tap, which restarts the patience clock.
        // After a miss the loop tries again, until more than patienceSeconds have passed since the
        // last success.
        if (tapped && !tapped->isRotate) {
            lastProgress = Time::Now();
        } else if (Time::Now() - lastProgress > patienceSeconds) {
            LogSink::Error("SpinnerAutoplay: no picture reaches its bowl");
            co_return;
        }
    }
}
