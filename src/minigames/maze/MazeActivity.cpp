/*
 * Fits mazes into the shared rounds logic: a new round is looked up among the children, and its
 * completion event is turned into a won round.
 */
#include "minigames/maze/MazeActivity.h"

#include "minigames/maze/MazeGameManager.h"

void MazeActivity::Reflect(ClassBuilder<MazeActivity>& t) {
    t.Base<RoundsActivity>();
}

MazeGameManager* MazeActivity::CurrentMaze() const {
    return static_cast<MazeGameManager*>(CurrentRound());
}

Component* MazeActivity::WatchNewRound() {
    MazeGameManager* maze = GetComponentInChildren<MazeGameManager>();
    if (maze) maze->OnMazeComplete.AddListener(Ref<Object>(this), [this](MazeTile*) { RoundWon(); });
    return maze;
}
