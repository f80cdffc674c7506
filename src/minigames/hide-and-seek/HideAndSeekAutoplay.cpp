/*
 * Plays setsToPlay sets in turn through simulated taps. For each it waits for ReadySet, taps the
 * animal until it is found, then waits for the manager's count of ended sets to rise. The tap
 * beside the animal is made once, on the first set. The manager and the set are checked again
 * after waits, because leaving the activity destroys them.
 */
#include "minigames/hide-and-seek/HideAndSeekAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "minigames/hide-and-seek/HiddenCharacterScript.h"
#include "minigames/hide-and-seek/HideAndSeekManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

void HideAndSeekAutoplay::Reflect(ClassBuilder<HideAndSeekAutoplay>& t) {
    t.Base<AutoplayHook>().Field("setsToPlay", &HideAndSeekAutoplay::setsToPlay).Count(20);
}

HideAndSeekManager* HideAndSeekAutoplay::Manager() const {
    return GetComponent<HideAndSeekManager>();
}

HiddenCharacterScript* HideAndSeekAutoplay::ReadySet() const {
    HideAndSeekManager* m = Manager();
    // During a change currentSet may already be the new set while it is still sliding, so a
    // position read now would be out of date when the tap lands.
    if (!m || m->IsChangingSet() || !m->currentSet || Input::TouchBlocked()) return nullptr;
    auto* hidden = m->currentSet->GetComponent<HiddenCharacterScript>();
    // A set already found is refused, which keeps the old set from being played twice before the
    // next one arrives.
    return hidden && !hidden->isFound && hidden->characterTransform ? hidden : nullptr;
}

Routine HideAndSeekAutoplay::Play() {
    bool wrongTried = false;
    for (int played = 0; played < setsToPlay && Manager(); ++played) {
        co_await Wait::Until([this] { return ReadySet() || !Manager(); });
        Ref<HiddenCharacterScript> hidden(ReadySet());
        // The wait also ends when the manager is gone, and then there is no set.
        if (!hidden) co_return;
        // Taken before the first tap, so the end of this set cannot be missed by the last wait.
        const int ended = Manager()->SetsEnded();
        if (!wrongTried) {
            wrongTried = true;
            // Half a set's width from the animal, towards the middle: the landscape, not the animal.
            Transform* set = hidden->GetTransform();
            Vector3 animal = hidden->characterTransform->Position();
            // With the set at x = 0 and scale 0.5 and the animal at x = 4, away is -1.5 and the
            // tap lands at x = 2.5.
            const float away = (animal.x > set->Position().x ? -1.f : 1.f) * 3.f * set->LossyScale().x;
            LogSink::Info("HideAndSeekAutoplay: a wrong tap beside the animal");
            co_await AutoplayFinger::TapWorld(animal + Vector3(away, 0, 0));
            co_await Wait::Seconds(0.4f);
        }
        while (hidden && !hidden->isFound) {
            // Taps during a run are dropped by the animal, so the finger waits for it to stand
            // still.
            co_await Wait::Until([&hidden] { return !hidden || !hidden->isMoving; });
            if (!hidden) co_return;
            co_await Wait::Seconds(0.3f);
            LogSink::Info("HideAndSeekAutoplay: tapping the animal");
            // The position is read anew for each tap, since the animal has moved since the last
            // one.
            co_await AutoplayFinger::TapWorld(hidden->characterTransform->Position());
            co_await Wait::Seconds(0.1f);
        }
        co_await Wait::Until([this, ended] { return !Manager() || Manager()->SetsEnded() > ended; });
    }
}
