#pragma once
#include <functional>
#include <string>
#include <vector>

#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeLayout.h"
#include "minigames/maze/MazeTile.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/gamehost/MiniGame.h"

// Small drawings the walk tests share.
// The way runs up from the start, right at the fork (where a dead end goes on to the right), up
// and left to the end.
inline const char* const kForked =
    "E-o .\n"
    "  |\n"
    "o-o-o\n"
    "|\n"
    "S . .\n";
// One way round in a spiral, so that steps go in all four directions away from the start:
// up, up, right, right, down, down, left, up.
inline const char* const kSpiral =
    "o-o-o\n"
    "|   |\n"
    "o E o\n"
    "| | |\n"
    "S o-o\n";
#include "platform/input/VirtualFinger.h"
#include "support/Harness.h"

// A maze mini-game built in code from a drawing (the format of content/maze), in a scene with a
// camera, the 2D raycaster and an event system, so a test finger plays it through real touches.
// Tiles are one unit apart around the origin and named "T_<column>_<row>" (row 0 at the bottom);
// the path pieces are sprites named after the pieces ("Vertical", "TopLeft", "Start", "End").
// Everything the mini-game raises is written into `events`, in order:
//   "down T_0_0", "up T_0_0", "start T_0_0", "changed T_0_0>T_0_1", "correct T_0_1",
//   "incorrect T_2_1", "complete T_0_2", "game complete" (the MiniGame's own completion).
struct MazeFixture {
    // `configure` runs once everything is built and before anything wakes, as content would set
    // the fields.
    explicit MazeFixture(const std::string& drawing, bool open = true,
                         const std::function<void(MazeFixture&)>& configure = nullptr);

    MazeTile* Tile(int column, int row) const;
    Vector3 At(int column, int row) const;
    // The name of the sprite a tile shows, or "-" while it shows none.
    std::string Shown(int column, int row) const;
    std::vector<std::string> TakeEvents();

    // The finger, one frame per call.
    void Down(int column, int row);
    void Move(int column, int row);
    void Up(int column, int row);
    // Down on the first cell, through the others (one frame each), up on the last.
    void Trace(const std::vector<std::pair<int, int>>& cells, bool lift = true);

    // First, so it outlives the harness: tearing the world down lifts a finger still held, and
    // the maze reports that release.
    std::vector<std::string> events;
    Harness h;
    VirtualFinger finger;
    MazeLayout layout;
    SceneObject* game = nullptr;
    SceneObject* maze = nullptr;
    MiniGame* miniGame = nullptr;
    MazeGameManager* manager = nullptr;
    MazeGenerator* generator = nullptr;
};
