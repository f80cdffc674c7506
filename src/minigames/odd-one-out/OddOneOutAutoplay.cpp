/*
 * Drives the odd-one-out game with simulated taps. Play waits until GridReady finds the grid open
 * and at rest, taps a wrong picture once, then taps the odd one and waits for the handler's found
 * count to change. The handler is looked up again after waits, because it may be gone by then, and
 * that ends the routine.
 */
#include "minigames/odd-one-out/OddOneOutAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "minigames/odd-one-out/OddOneOutHandler.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

void OddOneOutAutoplay::Reflect(ClassBuilder<OddOneOutAutoplay>& t) {
    t.Base<AutoplayHook>().Field("grids", &OddOneOutAutoplay::grids);
}

OddOneOutHandler* OddOneOutAutoplay::Game() const {
    return GetComponent<OddOneOutHandler>();
}

// The handler opens taps as soon as new pictures are dealt, while the circle may still be
// shrinking and the rows sliding, so both are checked here as well. The tween check matters beside
// the position check: a row that overshoots its target passes through x 0 before it has settled.
bool OddOneOutAutoplay::GridReady() const {
    OddOneOutHandler* g = Game();
    if (!g || !g->canClickTheObject || Input::TouchBlocked() || g->OddCell() < 0) return false;
    if (g->uiCircle && (Tweens::IsTweening(g->uiCircle.Get()) || g->uiCircle->LocalScale().x > 1e-3f))
        return false;
    for (auto& row : g->animationTransforms)
        if (row && (Tweens::IsTweening(row.Get()) || std::abs(row->LocalPosition().x) > 1e-3f)) return false;
    return true;
}

Routine OddOneOutAutoplay::Play() {
    bool wrongTried = false;
    for (int k = 0; k < grids && Game(); ++k) {
        co_await Wait::Until([this] { return !Game() || GridReady(); });
        OddOneOutHandler* g = Game();
        if (!g) co_return;
        const int odd = g->OddCell();
        // Kept from before the taps, so the last wait notices the find even if it is counted while
        // the tap is still running.
        const int found = g->Found();
        if (!wrongTried && g->oddObjects.size() > 1) {
            wrongTried = true;
            // Cell 0 serves as the wrong one unless it is the odd one: odd 0 gives 1, odd 4 gives
            // 0.
            const size_t other = static_cast<size_t>(odd == 0 ? 1 : 0);
            if (Transform* cell = g->oddObjects[other].Get()) {
                LogSink::Info("OddOneOutAutoplay: a wrong picture, '" + cell->Parent()->Owner()->Name() +
                              "/" + cell->Owner()->Name() + "'");
                co_await AutoplayFinger::TapWorld(cell->Position());
                // Outlasts the cell's shake of 0.5 s.
                co_await Wait::Seconds(0.6f);
            }
        }
        if (!Game()) co_return;
        Transform* cell = Game()->oddObjects[static_cast<size_t>(odd)].Get();
        if (!cell) co_return;
        LogSink::Info("OddOneOutAutoplay: the odd picture, '" + cell->Parent()->Owner()->Name() + "/" +
                      cell->Owner()->Name() + "'");
        co_await AutoplayFinger::TapWorld(cell->Position());
        co_await Wait::Until([this, found] { return !Game() || Game()->Found() != found; });
    }
}
