#pragma once
#include <string>

#include "minigames/maze/MazeLayout.h"
#include "platform/core/Json.h"

// Turns a checked maze drawing into the mini-game template the sequence loads (Maze_N.json) and
// the template of the animal that walks the path once the child has traced it (Traveller_N.json).
//
// The mini-game nests templates/maze/MazeGame.json (the mini-game, its sounds and the hand) and
// adds the maze itself: a MazeGenerator in Play on templates/maze/MazeBoard.json, its tiles with
// their stored connections, the road under the tiles, bushes on the grass, the animal waiting on
// the start tile and its home beside the end tile.
class MazeTemplateWriter {
public:
    // `name` is the template's object name ("Maze_3"); `travellerAddress` is where the traveller
    // document will be read from ("templates/maze/Traveller_3.json").
    MazeTemplateWriter(const MazeLayout& layout, std::string name, std::string travellerAddress);

    Json MiniGame() const;
    Json Traveller() const;

    // Which of the road art pieces shows a cell with joins on `sides` (MazeLayout::Side bits), and
    // how far it is turned (degrees, counter-clockwise) from the way it is drawn.
    static bool RoadPiece(int sides, std::string& piece, int& degrees);

private:
    Json Tile(int cell) const;
    std::string TilePath(int cell) const;
    struct Point {
        float x, y;
    };
    Point TileAt(int cell) const;  // in the maze's own space
    int HomeSide() const;

    const MazeLayout& _layout;
    std::string _name, _travellerAddress;
    float _size, _spacing, _offsetY;
};
