#pragma once
#include "platform/core/ClassDB.h"
#include "shell/blocks/RoundsActivity.h"
class MazeGameManager;

// The maze activity around its sequence of mazes: a star for every maze the child solves.
class MazeActivity : public RoundsActivity {
public:
    int MazesSolved() const { return RoundsWon(); }
    // The maze on screen, once the sequence has loaded one.
    MazeGameManager* CurrentMaze() const;

    static void Reflect(ClassBuilder<MazeActivity>& t);

protected:
    Component* WatchNewRound() override;
};
