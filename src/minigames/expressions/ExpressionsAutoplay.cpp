/*
 * Plays the game through taps on screen points and reads the progress back from the manager's
 * counters: AnimalsShown tells that a slide has ended, Celebrations that every face has been seen.
 * Both condition waits also end when the manager is gone, so the routine does not hang on it.
 */
#include "minigames/expressions/ExpressionsAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "minigames/expressions/ExpressionGameManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

void ExpressionsAutoplay::Reflect(ClassBuilder<ExpressionsAutoplay>& t) {
    t.Base<AutoplayHook>()
        .Field("nextArrow", &ExpressionsAutoplay::nextArrow)
        .Field("secondsPerFace", &ExpressionsAutoplay::secondsPerFace);
}

ExpressionGameManager* ExpressionsAutoplay::Game() const {
    return GetComponent<ExpressionGameManager>();
}

static Vector2 ScreenOf(Transform* t) {
    // Canvas elements and world objects reach the screen differently, so the transform's real type
    // picks the conversion.
    if (auto* r = dynamic_cast<RectTransform*>(t)) return AutoplayFinger::ScreenOf(r);
    return AutoplayFinger::ScreenOf(t->Position());
}

Routine ExpressionsAutoplay::Play() {
    co_await Wait::Until(
        [this] { return !Game() || (Game()->AnimalsShown() > 0 && !Input::TouchBlocked()); });
    if (!Game()) co_return;
    if (nextArrow) {
        // Read before the taps, so the wait below ends with the next finished slide: from 1 it
        // waits for 2.
        const int shown = Game()->AnimalsShown();
        co_await AutoplayFinger::Tap(ScreenOf(nextArrow.Get()));
        LogSink::Info("ExpressionsAutoplay: the arrow again while the animals slide");
        co_await AutoplayFinger::Tap(ScreenOf(nextArrow.Get()));
        co_await Wait::Until([this, shown] { return !Game() || Game()->AnimalsShown() > shown; });
    }
    if (!Game() || !Game()->contentPanel) co_return;
    const int celebrations = Game()->Celebrations();
    for (int k = 0; k < Game()->contentPanel->ChildCount(); ++k) {
        if (!Game() || Game()->Celebrations() != celebrations) break;
        LogSink::Info("ExpressionsAutoplay: expression " + std::to_string(k));
        co_await AutoplayFinger::Tap(ScreenOf(Game()->contentPanel->GetChild(k)));
        co_await Wait::Seconds(secondsPerFace);
    }
}
