/*
 * Solves the mazes of the activity on its own object, one trace per turn of the loop in Play. Each
 * turn waits for a playable maze, collects the positions of the tiles still ahead, hands them to
 * the finger, then waits for the solved state or the retry delay. The routine ends when the
 * activity is complete or missing, or when a maze offers fewer than two points.
 */
#include "minigames/maze/MazeAutoplay.h"

#include <vector>

#include "minigames/maze/MazeActivity.h"
#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeTile.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "autoplay/AutoplayFinger.h"

void MazeAutoplay::Reflect(ClassBuilder<MazeAutoplay>& t) {
    t.Base<AutoplayHook>()
        .Field("secondsPerTile", &MazeAutoplay::secondsPerTile)
        .Field("retryAfter", &MazeAutoplay::retryAfter);
}
REGISTER_COMPONENT(MazeAutoplay)

namespace {
// A maze that is gone or has no generator counts as solved, so a wait on it ends instead of
// hanging.
bool Solved(MazeGameManager* m) {
    return !m || !m->_mazeGenerator || m->_mazeGenerator->_mazeCompleteInvoked;
}

// The rest of the way: from the tile the path has got to (the start while it is empty).
std::vector<Vector3> RemainingWay(MazeGameManager* m) {
    std::vector<MazeTile*> path = m->_mazeGenerator->GetCorrectTiles();
    size_t from = 0;
    // The tip is an enabled tile followed by a disabled one. With tiles 0 to 3 of 6 enabled, from
    // becomes 3 and three points are returned; with none enabled it stays 0.
    for (size_t i = 0; i + 1 < path.size(); ++i)
        if (path[i]->IsTileEnabled() && !path[i + 1]->IsTileEnabled()) from = i;
    std::vector<Vector3> points;
    for (size_t i = from; i < path.size(); ++i) points.push_back(path[i]->GetTransform()->Position());
    return points;
}
}  // namespace

bool MazeAutoplay::SequenceOver() const {
    auto* activity = GetComponent<MazeActivity>();
    return !activity || activity->IsComplete();
}

MazeGameManager* MazeAutoplay::PlayableMaze() const {
    auto* activity = GetComponent<MazeActivity>();
    MazeGameManager* m = activity ? activity->CurrentMaze() : nullptr;
    if (!m || !m->HasOpened() || Solved(m) || Input::TouchBlocked()) return nullptr;
    return m;
}

Routine MazeAutoplay::Play() {
    int traced = 0;
    while (!SequenceOver()) {
        // Held as a Ref because the maze can be unloaded during the waits below; the last one
        // relies on it turning empty.
        Ref<MazeGameManager> maze;
        co_await Wait::Until([this, &maze] {
            maze = PlayableMaze();
            return maze || SequenceOver();
        });
        if (!maze) co_return;
        std::vector<Vector3> way = RemainingWay(maze.Get());
        if (way.size() < 2) {
            LogSink::Error("MazeAutoplay: maze '" + maze->Name() + "' has no way to trace");
            co_return;
        }
        LogSink::Info("MazeAutoplay: tracing '" + maze->Name() + "' over " + std::to_string(way.size()) +
                      " tiles at " + std::to_string(Time::Now()) + " s");
        co_await AutoplayFinger::TraceWorld(std::move(way), secondsPerTile);
        // Taken after the trace, so retryAfter does not include the time the finger needed.
        const float tracedAt = Time::Now();
        co_await Wait::Until(
            [this, &maze, tracedAt] { return Solved(maze.Get()) || Time::Now() - tracedAt > retryAfter; });
        // Not solved: the next round traces again from where the path got to.
        if (!Solved(maze.Get())) continue;
        LogSink::Info("MazeAutoplay: " + std::to_string(++traced) + " mazes traced");
        // The next maze comes once the sequence has celebrated and unloaded this one.
        co_await Wait::Until([this, &maze] { return !maze || SequenceOver(); });
    }
}
