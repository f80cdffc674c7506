#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class MazeGameManager;

// Plays the maze activity the way a child would: for each maze of the sequence, once it is on
// screen and touches reach it, a finger goes down on the tip of the path (the start at first)
// and traces the rest of the way to the end through real touches.
class MazeAutoplay : public AutoplayHook {
public:
    float secondsPerTile = 0.12f;
    // A maze whose path has not reached the end this long after a trace is traced again from
    // where the path got to (a touch may have met a covered screen).
    float retryAfter = 2.f;

    Routine Play() override;

    static void Reflect(ClassBuilder<MazeAutoplay>& t);

private:
    MazeGameManager* PlayableMaze() const;
    bool SequenceOver() const;
};
