/*
 * Turns hand-written figure text into Figure records and tests whether they can be traced. Parse
 * reads line by line with at most one figure open, and goes on after a bad line so that one run
 * can list many mistakes. Check then looks at the joins, lengths and bounds of one figure. Both
 * append to the caller's error list and judge success by whether it grew, so errors already in it
 * do no harm. Check relies on the point counts Parse enforces, because the piece methods index
 * their points without testing.
 */
#include "tracing/FigureSheet.h"

#include <cmath>
#include <sstream>

namespace {
// Needs four points. The curve runs through p[0] and p[3] and is merely pulled towards the other
// two: at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
Vector2 Bezier(float t, const std::vector<Vector2>& p) {
    float u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

float Length(const std::vector<Vector2>& polyline) {
    float length = 0;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) length += glm::length(polyline[i + 1] - polyline[i]);
    return length;
}

std::string At(const std::string& file, int line) {
    return file + ":" + std::to_string(line) + ": ";
}
}  // namespace

// For a curve, segments must be at least 1, as it is the divisor. Both ends are included, so 48
// segments give 49 points; lines and dots return their own points.
std::vector<Vector2> FigurePiece::Sampled(int segments) const {
    if (kind != Kind::Curve) return points;
    std::vector<Vector2> out;
    for (int i = 0; i <= segments; ++i)
        out.push_back(Bezier(static_cast<float>(i) / static_cast<float>(segments), points));
    return out;
}

// The grid's middle (5, 6) becomes the origin: (1, 12) gives (-4, 6) * 0.4 = (-1.6, 2.4).
Vector2 FigureSheet::ToLocal(Vector2 grid) {
    return (grid - Vector2(GridWidth / 2, GridHeight / 2)) * UnitsPerCell;
}

bool FigureSheet::Parse(const std::string& text, const std::string& file, std::vector<Figure>& out,
                        std::vector<std::string>& errors) {
    const size_t before = errors.size();
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    // Points at the last element of out. That stays valid because out grows just when a new figure
    // is added, and open is set again right after.
    Figure* open = nullptr;
    while (std::getline(lines, raw)) {
        ++number;
        std::istringstream words(raw);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        // Comments may also close a piece's line; a figure's line holds its colour after a '#'.
        if (word != "figure")
            if (auto hash = raw.find('#'); hash != std::string::npos) {
                // The stream still holds the uncut text, so it is rebuilt and the first word read
                // again; this also makes "end# done" read as "end".
                raw.resize(hash);
                words = std::istringstream(raw);
                words >> word;
            }
        if (word == "figure") {
            if (open) errors.push_back(At(file, number) + "figure '" + open->id + "' has no 'end'");
            Figure f;
            f.line = number;
            words >> f.id;
            std::string rest;
            std::getline(words, rest);
            // q1 stays npos when either quote is missing, so one test below covers both cases.
            size_t q0 = rest.find('"'), q1 = q0 == std::string::npos ? q0 : rest.find('"', q0 + 1);
            if (f.id.empty() || q1 == std::string::npos) {
                errors.push_back(At(file, number) + "expected: figure ID \"voice line\" #COLOUR");
                // With no figure open, the pieces under a broken heading are reported as outside a
                // figure instead of landing in the previous one.
                open = nullptr;
                continue;
            }
            f.voice = rest.substr(q0 + 1, q1 - q0 - 1);
            std::istringstream tail(rest.substr(q1 + 1));
            tail >> f.colour;
            if (f.colour.size() != 7 || f.colour[0] != '#')
                errors.push_back(At(file, number) + "figure '" + f.id + "': colour '" + f.colour +
                                 "' is not #RRGGBB");
            // A figure with a bad colour is still added and opened, so its pieces get parsed and
            // checked for their own mistakes.
            out.push_back(std::move(f));
            open = &out.back();
            continue;
        }
        if (word == "end") {
            if (!open) errors.push_back(At(file, number) + "'end' without a figure");
            open = nullptr;
            continue;
        }
        if (!open) {
            errors.push_back(At(file, number) + "'" + word + "' outside a figure");
            continue;
        }
        FigurePiece piece;
        piece.line = number;
        if (word == "+") {
            piece.continues = true;
            // A "+" with nothing after it leaves word unchanged, and it is then reported as an
            // unknown piece.
            words >> word;
        }
        size_t count = 0;
        if (word == "line")
            piece.kind = FigurePiece::Kind::Line, count = 2;
        else if (word == "curve")
            piece.kind = FigurePiece::Kind::Curve, count = 4;
        else if (word == "dot")
            piece.kind = FigurePiece::Kind::Dot, count = 1;
        else {
            errors.push_back(At(file, number) + "unknown piece '" + word + "' (line, curve or dot)");
            continue;
        }
        float x, y;
        while (piece.points.size() < count && words >> x >> y) piece.points.push_back({x, y});
        std::string extra;
        if (piece.points.size() != count || (words >> extra)) {
            errors.push_back(At(file, number) + "a " + word + " takes " + std::to_string(count * 2) +
                             " numbers");
            continue;
        }
        open->pieces.push_back(std::move(piece));
    }
    if (open) errors.push_back(At(file, number) + "figure '" + open->id + "' has no 'end'");
    return errors.size() == before;
}

bool FigureSheet::Check(const Figure& figure, const std::string& file, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const std::string name = "figure '" + figure.id + "': ";
    if (figure.pieces.empty()) errors.push_back(At(file, figure.line) + name + "has no pieces");
    constexpr float Slack = 0.05f;
    for (size_t i = 0; i < figure.pieces.size(); ++i) {
        const FigurePiece& p = figure.pieces[i];
        const std::string where = At(file, p.line) + name + "piece " + std::to_string(i + 1) + ": ";
        if (p.continues && i == 0) errors.push_back(where + "the first piece cannot go on from another");
        if (p.continues && i > 0) {
            // The join is tested just for pieces marked "+". ConnectRadius is 0.1 / 0.4 = 0.25
            // grid units, so a gap of 0.2 passes and one of 0.3 is an error.
            float gap = glm::length(p.Start() - figure.pieces[i - 1].End());
            if (gap > ConnectRadius)
                errors.push_back(where + "starts " + std::to_string(gap) +
                                 " away from the end of the piece before; it must join it");
        }
        std::vector<Vector2> polyline = p.Sampled();
        // A dot samples to a single point and so has length 0, which is why it is exempt.
        if (p.kind != FigurePiece::Kind::Dot && Length(polyline) <= ConnectRadius)
            errors.push_back(where + "has no length to trace");
        // Samples are tested, not control points, because these may lie outside while the curve
        // stays inside: x values 1, 12, 12, 1 reach 9.25 at most. The break keeps it to one report
        // per piece.
        for (Vector2 q : polyline)
            if (q.x < -Slack || q.y < -Slack || q.x > GridWidth + Slack || q.y > GridHeight + Slack) {
                errors.push_back(where + "leaves the picture near (" + std::to_string(q.x) + ", " +
                                 std::to_string(q.y) + ")");
                break;
            }
    }
    return errors.size() == before;
}
