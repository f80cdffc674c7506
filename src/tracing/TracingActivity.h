#pragma once
#include "platform/core/ClassDB.h"
#include "shell/blocks/RoundsActivity.h"
class TraceFigureGame;

// A tracing activity (letters, numbers, shapes) around its sequence of figures: a star for
// every figure traced.
class TracingActivity : public RoundsActivity {
public:
    int FiguresTraced() const { return RoundsWon(); }
    TraceFigureGame* CurrentFigure() const;

    static void Reflect(ClassBuilder<TracingActivity>& t);

protected:
    Component* WatchNewRound() override;
};
