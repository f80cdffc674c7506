/*
 * Plays one full alphabet by moving a simulated finger. Play reads the manager's counter to know
 * which letter the shadow wants, waits until ReadyLetter finds it at rest, drags it over and waits
 * for the counter to move. A change in Celebrations ends the run.
 */
#include "minigames/shadow-match/AlphabetAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "interaction/Draggable.h"
#include "minigames/shadow-match/AlphabetShadowMatchManager.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

void AlphabetAutoplay::Reflect(ClassBuilder<AlphabetAutoplay>& t) {
    t.Base<AutoplayHook>().Field("secondsPerDrag", &AlphabetAutoplay::secondsPerDrag);
}

AlphabetShadowMatchManager* AlphabetAutoplay::Manager() const {
    // The manager is looked up on the same object, so both components must sit together.
    return GetComponent<AlphabetShadowMatchManager>();
}

namespace {
// True when a drag can start and will find its target in place. Letters are children of their
// slots and it is the slots that slide, so the slot's tween counts as well as the letter's own,
// and so does the shadow's.
bool AtRest(const AlphabetShadowMatchManager* m, SceneObject* letter) {
    if (!letter || Input::TouchBlocked() || m->IsCelebrating()) return false;
    auto* d = letter->GetComponent<Draggable>();
    if (!d || !d->IsDraggable() || d->IsPlacing()) return false;
    Transform* slot = letter->GetTransform()->Parent();
    if (!slot || Tweens::IsTweening(slot) || Tweens::IsTweening(letter->GetTransform())) return false;
    return m->shadowObject && !Tweens::IsTweening(m->shadowObject->GetTransform());
}
}  // namespace

SceneObject* AlphabetAutoplay::ReadyLetter(const std::string& tag) const {
    AlphabetShadowMatchManager* m = Manager();
    if (!m) return nullptr;
    for (const Ref<SceneObject>& o : m->alphabetObjects) {
        auto* d = o ? o->GetComponent<Draggable>() : nullptr;
        if (d && d->tagToCompare == tag && AtRest(m, o.Get())) return o.Get();
    }
    return nullptr;
}

SceneObject* AlphabetAutoplay::AnyOtherReadyLetter(const std::string& tag) const {
    AlphabetShadowMatchManager* m = Manager();
    if (!m) return nullptr;
    for (const Ref<SceneObject>& o : m->alphabetObjects) {
        auto* d = o ? o->GetComponent<Draggable>() : nullptr;
        if (d && d->tagToCompare != tag && AtRest(m, o.Get())) return o.Get();
    }
    return nullptr;
}

Routine AlphabetAutoplay::Play() {
    AlphabetShadowMatchManager* m = Manager();
    if (!m) co_return;
    const int celebrations = m->Celebrations();
    bool wrongTried = false;
    // Compared with the count at the start, so celebrations from before this run do not matter.
    while (Manager() && Manager()->Celebrations() == celebrations) {
        const std::string tag = std::to_string(Manager()->counter);
        Ref<SceneObject> letter;
        // After the last letter the counter is one past endIndex and no letter bears that tag. The
        // wait then ends through the celebration count, with letter empty, and the routine
        // finishes.
        co_await Wait::Until([this, &letter, &tag, celebrations] {
            letter = ReadyLetter(tag);
            return letter || !Manager() || Manager()->Celebrations() != celebrations;
        });
        if (!letter) co_return;
        Vector3 target = Manager()->shadowObject->GetTransform()->Position();
        if (!wrongTried) {
            // Set before the search, so if no other letter is ready the wrong move is dropped for
            // this run and the right one follows directly.
            wrongTried = true;
            if (Ref<SceneObject> other = AnyOtherReadyLetter(tag)) {
                LogSink::Info("AlphabetAutoplay: a wrong letter, '" + other->Name() + "', onto the shadow");
                std::vector<Vector3> way(3, target);
                way[0] = other->GetTransform()->Position();
                co_await AutoplayFinger::TraceWorld(std::move(way), secondsPerDrag);
                // Starts the loop afresh, because the right letter has to be looked up and found
                // at rest again after the wrong drag.
                continue;
            }
        }
        const int before = Manager()->counter;
        LogSink::Info("AlphabetAutoplay: '" + letter->Name() + "' onto its shadow at " +
                      std::to_string(Time::Now()) + " s");
        // Held on the shadow for a moment, so the letter has caught up with the finger.
        std::vector<Vector3> way(3, target);
        way[0] = letter->GetTransform()->Position();
        co_await AutoplayFinger::TraceWorld(std::move(way), secondsPerDrag);
        const float at = Time::Now();
        // A drag that met a covered screen or fell short is simply tried again.
        co_await Wait::Until([this, before, at] {
            return !Manager() || Manager()->counter != before || Time::Now() - at > 3.f;
        });
    }
}
