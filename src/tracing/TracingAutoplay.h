#pragma once
#include <vector>

#include "autoplay/AutoplayHook.h"
#include "platform/core/Math.h"

class TraceFigureGame;

// Traces every figure of the sequence with real injected drags: from the brush along the rest
// of each piece, a finger lifted and put down again wherever the brush glides to the next
// piece. On the first figure the finger once slips far off the path (the drag breaks) and
// starts again from the brush, as a child's would.
class TracingAutoplay : public AutoplayHook {
public:
    // World units the finger moves per frame.
    float stepPerFrame = 0.12f;
    float retryAfter = 6;
    // Seconds the player watches the hand show the way before its first drag on a figure.
    float watchHand = 1.5f;

    Routine Play() override;

    static void Reflect(ClassBuilder<TracingAutoplay>& t);

private:
    bool SequenceOver() const;
    TraceFigureGame* PlayableFigure() const;
    Routine TracePiece(TraceFigureGame* figure, bool slip);
};
