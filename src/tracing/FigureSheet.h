#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

// The traceable figures as they are drawn by hand, in content/tracing/figures.txt:
//
//   # comment
//   figure Letter_B "B" #4361EE
//     line 1 12 1 0                 a straight piece, from (x0, y0) to (x1, y1)
//     curve 1 12 8.5 12 8.5 6 1 6   a cubic Bezier: start, two control points, end
//     + curve 1 6 9.5 6 9.5 0 1 0   "+": the finger goes straight on from the piece before
//     dot 5 3                       a tap
//   end
//
// Coordinates are on a grid 10 wide and 12 tall, y up; the pieces are in the order children
// are taught to trace them. The build turns each figure into a mini-game template, its picture
// and its voice line, and refuses a figure whose pieces do not join, have no length, or leave
// the picture.
struct FigurePiece {
    enum class Kind { Line, Curve, Dot };
    Kind kind = Kind::Line;
    bool continues = false;
    std::vector<Vector2> points;  // line 2, curve 4 (start, two controls, end), dot 1
    int line = 0;

    Vector2 Start() const { return points.front(); }
    Vector2 End() const { return points.back(); }
    // The piece as a polyline (curves sampled finely), in grid units.
    std::vector<Vector2> Sampled(int segments = 48) const;
};

struct Figure {
    std::string id;
    std::string voice;
    std::string colour;
    std::vector<FigurePiece> pieces;
    int line = 0;
};

class FigureSheet {
public:
    static constexpr float GridWidth = 10, GridHeight = 12;
    // World units per grid unit, and the figure's margin around the grid in grid units.
    static constexpr float UnitsPerCell = 0.4f;
    static constexpr float Margin = 1;
    // The input's connect radius in grid units.
    static constexpr float ConnectRadius = 0.1f / UnitsPerCell;

    // False with "file:line: why" lines in `errors`.
    static bool Parse(const std::string& text, const std::string& file, std::vector<Figure>& out,
                      std::vector<std::string>& errors);
    // The rules every shipped figure keeps; adds "file:line: why" lines to `errors`.
    static bool Check(const Figure& figure, const std::string& file, std::vector<std::string>& errors);

    // Grid to the figure's local frame (world units, centred on the grid's middle).
    static Vector2 ToLocal(Vector2 grid);
};
