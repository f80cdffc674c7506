/*
 * Connects each new figure of a rounds activity to its win: the figure's completion event calls
 * RoundWon, registered with the activity itself as the listener's owner.
 */
#include "tracing/TracingActivity.h"

#include "tracing/TraceFigureGame.h"

void TracingActivity::Reflect(ClassBuilder<TracingActivity>& t) {
    t.Base<RoundsActivity>();
}

TraceFigureGame* TracingActivity::CurrentFigure() const {
    return static_cast<TraceFigureGame*>(CurrentRound());
}

Component* TracingActivity::WatchNewRound() {
    TraceFigureGame* figure = GetComponentInChildren<TraceFigureGame>();
    if (figure) figure->onFigureComplete.AddListener(Ref<Object>(this), [this] { RoundWon(); });
    return figure;
}
