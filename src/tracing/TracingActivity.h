#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

#include "shell/blocks/ActivityMusic.h"
class StarProgressPanel;
class TraceFigureGame;

// A tracing activity (letters, numbers, shapes) around its sequence of figures: its music, a
// star of the row for every figure traced, and the end of the sequence celebrated on the game
// screen.
class TracingActivity : public Component {
public:
    Ref<StarProgressPanel> stars;
    AudioClipPtr music;

    void Start() override;
    void OnDestroy() override;
    // Picks up each figure as the sequence loads it under this object.
    void Update() override;
    // Bound to the sequence's end.
    void Celebrate();

    bool IsComplete() const { return _complete; }
    int FiguresTraced() const { return _traced; }
    TraceFigureGame* CurrentFigure() const { return _current.Get(); }

    static void Reflect(ClassBuilder<TracingActivity>& t);

private:
    Ref<TraceFigureGame> _current;
    int _traced = 0;
    bool _complete = false;
    ActivityMusic _music;
};
