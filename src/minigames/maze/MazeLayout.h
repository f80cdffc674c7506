#pragma once
#include <map>
#include <string>
#include <vector>

// A maze as it is drawn in its source file (content/maze/maze_N.txt), read and checked before
// it becomes a template. The drawing puts cells on the even columns and rows of the text and
// the joins between them on the odd ones; the top line of the drawing is the top row:
//
//     # a comment           @colour #FF5A5F     (settings: "@key value")
//     S-o-o
//         |
//     . . o                 S start, E end, o road, . grass
//         |                 '-' joins left and right, '|' joins up and down
//     E-o-o
//
// Settings the template writer reads: @colour (the path's tint), @size (tile edge in world
// units, 1.1 by default), @spacing, @offset (the maze's height in the view), @hand on (the hand
// shows the way).
//
// The road must be a tree grown from the start that reaches the end: no loops, no road cut off
// from the start, joins only between road cells. Then every road cell has one way back to the
// start, so the way in and the ways on (inlets and outlets) follow from it.
class MazeLayout {
public:
    enum Side { Up = 1, Down = 2, Left = 4, Right = 8 };

    int width = 0, height = 0;
    // Row 0 is the bottom row, each row left to right: cell = row * width + column.
    std::vector<bool> road;
    int start = -1, end = -1;
    // Undirected joins, each once, the lower cell first.
    std::vector<std::pair<int, int>> joins;
    std::map<std::string, std::string> settings;

    // After a successful Parse: the cell one step closer to the start (-1 for the start and for
    // grass), and the way from the start to the end, both ends included.
    std::vector<int> towardStart;
    std::vector<int> correctPath;

    // Reads and checks `text`; on failure `errors` holds lines "name:line: what is wrong".
    static bool Parse(const std::string& text, const std::string& name, MazeLayout& out,
                      std::vector<std::string>& errors);

    int Column(int cell) const { return cell % width; }
    int Row(int cell) const { return cell / width; }
    int Cell(int column, int row) const { return row * width + column; }
    // The sides of `cell` that have a join (Side bits).
    int Sides(int cell) const;
    std::vector<int> Outlets(int cell) const;  // the joined cells one step further from the start
    bool IsCorrect(int cell) const;
    // The cell beyond `cell` on `side`, or -1 outside the grid.
    int Neighbour(int cell, Side side) const;
    std::string Setting(const std::string& key, const std::string& fallback = "") const;

private:
    bool Check(const std::string& name, std::vector<std::string>& errors);
};
