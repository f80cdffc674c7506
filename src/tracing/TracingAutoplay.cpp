/*
 * Plays a sequence of traced figures by injecting finger events. Play waits until PlayableFigure
 * hands over a figure, then runs TracePiece on one remaining piece after another until the figure
 * is complete, and starts over until SequenceOver. Both routines suspend between frames, and a
 * figure may be destroyed in that time, so it is held in a Ref and tested again after a wait.
 */
#include "tracing/TracingAutoplay.h"

#include <string>

#include "autoplay/AutoplayFinger.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "tracing/TraceBrushMoverBase.h"
#include "tracing/TraceFigureGame.h"
#include "tracing/TraceInput.h"
#include "tracing/TracingActivity.h"

void TracingAutoplay::Reflect(ClassBuilder<TracingAutoplay>& t) {
    t.Base<AutoplayHook>()
        .Field("stepPerFrame", &TracingAutoplay::stepPerFrame)
        .Field("retryAfter", &TracingAutoplay::retryAfter)
        .Field("watchHand", &TracingAutoplay::watchHand);
}

bool TracingAutoplay::SequenceOver() const {
    auto* activity = GetComponent<TracingActivity>();
    return !activity || activity->IsComplete();
}

// Null means "not now" as well as "no figure": touch is blocked, the brush is still gliding, or
// the figure has not started or is already complete. Play polls this until it gives a figure.
TraceFigureGame* TracingAutoplay::PlayableFigure() const {
    auto* activity = GetComponent<TracingActivity>();
    TraceFigureGame* figure = activity ? activity->CurrentFigure() : nullptr;
    if (!figure || !figure->Started() || figure->Complete() || Input::TouchBlocked() || !figure->input)
        return nullptr;
    if (figure->input->BrushMover && figure->input->BrushMover->IsBusy()) return nullptr;
    return figure;
}

Routine TracingAutoplay::TracePiece(TraceFigureGame* figure, bool slip) {
    std::vector<Vector3> path = figure->RemainingPiece();
    if (path.size() < 2) co_return;
    // Evenly spaced finger positions along the piece, a little past its end so the last point
    // is surely reached.
    std::vector<Vector3> steps{path[0]};
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        Vector3 a = path[i], b = path[i + 1];
        // A segment 1 unit long at 0.12 per frame gives 8 steps of 0.125 each. The minimum of 1
        // keeps a segment's end point even when it is shorter than one step.
        int n = std::max(1, static_cast<int>(glm::length(Vector2(b - a)) / stepPerFrame));
        for (int k = 1; k <= n; ++k)
            steps.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(n)));
    }
    Vector3 last = path.back(), before = path[path.size() - 2];
    // Normalizing a zero-length vector gives no usable direction, so a path ending in two equal
    // points gets no extra step.
    if (glm::length(Vector2(last - before)) > 0)
        steps.push_back(last + glm::normalize(last - before) * 0.05f);

    Ref<TraceFigureGame> game(figure);
    AutoplayFinger::Down(AutoplayFinger::ScreenOf(steps[0]));
    co_await Wait::NextFrame();
    // Without a slip the index equals steps.size(), which the loop never reaches. With one, 30
    // steps break off at step 10.
    const size_t slipAt = slip ? steps.size() / 3 : steps.size();
    for (size_t i = 1; i < steps.size(); ++i) {
        // Breaks rather than returns, so the finger is still lifted below.
        if (!game || game->Complete()) break;
        if (i == slipAt) {
            // Off the path, far from the brush: the drag breaks and the brush stays put.
            Vector3 away = steps[i] + Vector3(2.5f, -2.5f, 0);
            AutoplayFinger::Move(AutoplayFinger::ScreenOf(away));
            co_await Wait::NextFrame();
            AutoplayFinger::Up(AutoplayFinger::ScreenOf(away));
            co_await Wait::NextFrame();
            co_return;
        }
        AutoplayFinger::Move(AutoplayFinger::ScreenOf(steps[i]));
        co_await Wait::NextFrame();
    }
    AutoplayFinger::Up(AutoplayFinger::ScreenOf(steps.back()));
    co_await Wait::NextFrame();
}

Routine TracingAutoplay::Play() {
    int traced = 0;
    bool slipped = false;
    while (!SequenceOver()) {
        Ref<TraceFigureGame> figure;
        co_await Wait::Until([this, &figure] {
            figure = PlayableFigure();
            return figure || SequenceOver();
        });
        // The wait ended without a figure, so the sequence is over.
        if (!figure) co_return;
        co_await Wait::Seconds(watchHand);
        if (!figure) continue;
        const float startedAt = Time::Now();
        LogSink::Info("TracingAutoplay: tracing '" + figure->Name() + "'");
        while (figure && !figure->Complete()) {
            // With retryAfter at 6 this allows 60 seconds for the whole figure, checked between
            // pieces and not during a drag.
            if (Time::Now() - startedAt > retryAfter * 10) {
                LogSink::Error("TracingAutoplay: '" + figure->Name() + "' could not be traced to its end");
                co_return;
            }
            co_await TracePiece(figure.Get(), !slipped);
            slipped = true;
            // A glide to the next piece, or the figure's end, before the next drag.
            co_await Wait::Until(
                [this, &figure] { return !figure || figure->Complete() || PlayableFigure(); });
        }
        LogSink::Info("TracingAutoplay: " + std::to_string(++traced) + " figures traced");
        co_await Wait::Until([this, &figure] { return !figure || SequenceOver(); });
    }
}
