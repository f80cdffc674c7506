/*
 * Turns the text drawing of a maze into a grid of cells, joins and settings, and refuses one whose
 * road is not a single tree. Parse gathers the drawing lines, reads cells and joins from them by
 * even and odd position, and collects errors as it goes rather than stopping at the first bad
 * character. Only an error-free drawing reaches Check, which walks out from the start and fills
 * towardStart and correctPath. The queries at the end read those results, so they need a
 * successful Parse first.
 */
#include "minigames/maze/MazeLayout.h"

#include <algorithm>
#include <sstream>

namespace {
std::string At(const std::string& name, int line, const std::string& what) {
    return name + ":" + std::to_string(line) + ": " + what;
}

std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

bool MazeLayout::Parse(const std::string& text, const std::string& name, MazeLayout& out,
                       std::vector<std::string>& errors) {
    // Clears what an earlier Parse left, since settings, joins and correctPath are only added to
    // from here on. After a failure the layout may be partly filled.
    out = MazeLayout{};
    errors.clear();
    struct Line {
        int number;
        std::string text;
    };
    std::vector<Line> grid;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    // Every line is counted, also comments and blanks, so the numbers in the messages match the
    // source text.
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string t = Trimmed(raw);
        // Blank lines before the drawing are dropped, but one inside it is kept: it can be a row
        // without joins, and dropping it would swap cell rows and join rows below it.
        if (grid.empty() && t.empty()) continue;
        if (!t.empty() && t[0] == '#') continue;
        if (!t.empty() && t[0] == '@') {
            size_t space = t.find_first_of(" \t");
            // For "@colour #FF5A5F" the space is at 7, so the key is the 6 characters after '@'
            // and the value is the trimmed rest. A key given twice keeps its last value.
            std::string key = t.substr(1, space == std::string::npos ? std::string::npos : space - 1);
            std::string value = space == std::string::npos ? "" : Trimmed(t.substr(space));
            if (key.empty())
                errors.push_back(At(name, number, "a setting needs a name after '@'"));
            else
                out.settings[key] = value;
            continue;
        }
        if (raw.find('\t') != std::string::npos) {
            errors.push_back(At(name, number, "tabs make the columns ambiguous; use spaces"));
            continue;
        }
        // The untrimmed line is stored, because leading spaces decide the column of each
        // character.
        grid.push_back({number, raw});
    }
    while (!grid.empty() && Trimmed(grid.back().text).empty()) grid.pop_back();
    if (grid.empty()) {
        errors.push_back(At(name, number, "no maze drawing"));
        return false;
    }
    // An odd count also guarantees that each join line has a cell row below it; without that, row
    // - 1 further down could become -1.
    if (grid.size() % 2 == 0) {
        errors.push_back(At(name, grid.back().number,
                            "the drawing has an even number of lines; rows of cells and rows of joins "
                            "alternate, starting and ending with cells"));
        return false;
    }
    size_t longest = 0;
    for (const Line& l : grid) longest = std::max(longest, l.text.size());
    // Cells sit on every second line and character: 5 lines give (5 + 1) / 2 = 3 rows, and a
    // longest line of 5 characters gives 3 columns.
    out.height = static_cast<int>(grid.size() + 1) / 2;
    out.width = static_cast<int>(longest + 1) / 2;
    out.road.assign(static_cast<size_t>(out.width * out.height), false);
    std::vector<std::pair<int, int>> joinLines;  // (cell, line) of each join, for messages

    for (size_t li = 0; li < grid.size(); ++li) {
        const Line& l = grid[li];
        bool cellLine = li % 2 == 0;
        int rowFromTop = static_cast<int>(li / 2);
        int row = out.height - 1 - rowFromTop;
        // Short lines are read as if padded with spaces, so their missing cells are grass.
        for (size_t x = 0; x < longest; ++x) {
            char c = x < l.text.size() ? l.text[x] : ' ';
            int column = static_cast<int>(x / 2);
            bool cellColumn = x % 2 == 0;
            auto bad = [&](const char* expected) {
                errors.push_back(At(name, l.number,
                                    std::string("column ") + std::to_string(x + 1) + ": '" + c + "' where " +
                                        expected + " belongs"));
            };
            if (cellLine && cellColumn) {
                int cell = out.Cell(column, row);
                switch (c) {
                    case ' ':
                    case '.':
                        break;
                    case 'o':
                        out.road[static_cast<size_t>(cell)] = true;
                        break;
                    case 'S':
                    case 'E': {
                        int& slot = c == 'S' ? out.start : out.end;
                        if (slot >= 0)
                            errors.push_back(At(name, l.number, std::string("a second '") + c + "'"));
                        slot = cell;
                        out.road[static_cast<size_t>(cell)] = true;
                        break;
                    }
                    default:
                        bad("a cell (S, E, o or .)");
                }
            } else if (cellLine) {
                if (c == '-') {
                    // A line of 6 characters still makes only 3 columns, so a '-' in the sixth
                    // place has no cell to its right.
                    if (column + 1 >= out.width) {
                        bad("a cell");
                    } else {
                        joinLines.push_back({static_cast<int>(out.joins.size()), l.number});
                        out.joins.push_back({out.Cell(column, row), out.Cell(column + 1, row)});
                    }
                } else if (c != ' ') {
                    bad("'-' or a space");
                }
            } else if (cellColumn) {
                if (c == '|') {
                    joinLines.push_back({static_cast<int>(out.joins.size()), l.number});
                    // The join line sits between the row above (rowFromTop) and the one below.
                    out.joins.push_back({out.Cell(column, row - 1), out.Cell(column, row)});
                } else if (c != ' ') {
                    bad("'|' or a space");
                }
            } else if (c != ' ') {
                bad("a space");
            }
        }
    }
    if (out.start < 0) errors.push_back(At(name, grid.front().number, "no start cell 'S'"));
    if (out.end < 0) errors.push_back(At(name, grid.front().number, "no end cell 'E'"));
    // Checked only after the whole drawing is read, because a '|' refers to a cell on a line below
    // it.
    for (auto [index, line] : joinLines) {
        auto [a, b] = out.joins[static_cast<size_t>(index)];
        if (!out.road[static_cast<size_t>(a)] || !out.road[static_cast<size_t>(b)])
            errors.push_back(At(name, line, "a join that does not connect two road cells"));
    }
    // Check indexes its arrays with start, so it must not run while start may still be -1.
    if (!errors.empty()) return false;
    return out.Check(name, errors);
}

// A walk out from the start: every road cell must be reached exactly once.
bool MazeLayout::Check(const std::string& name, std::vector<std::string>& errors) {
    const size_t n = road.size();
    std::vector<std::vector<int>> next(n);
    for (auto [a, b] : joins) {
        next[static_cast<size_t>(a)].push_back(b);
        next[static_cast<size_t>(b)].push_back(a);
    }
    // Doubles as the walk's record of where each cell was entered from; the start keeps -1, which
    // later ends the path.
    towardStart.assign(n, -1);
    std::vector<bool> seen(n, false);
    std::vector<int> queue{start};
    seen[static_cast<size_t>(start)] = true;
    // Gives cell positions counted from 1, not text columns: the fifth character of a line is
    // column 3 here.
    auto where = [this](int cell) {
        return "(column " + std::to_string(Column(cell) + 1) + ", row " + std::to_string(height - Row(cell)) +
               " from the top)";
    };
    for (size_t qi = 0; qi < queue.size(); ++qi) {
        int cell = queue[qi];
        for (int other : next[static_cast<size_t>(cell)]) {
            // Joins are listed from both ends, so the cell just come from turns up again and is no
            // loop. In a closed square of four cells, two neighbours of the start both lead to the
            // fourth, and the second one to try finds it seen.
            if (other == towardStart[static_cast<size_t>(cell)]) continue;
            if (seen[static_cast<size_t>(other)]) {
                errors.push_back(name + ": the road makes a loop through " + where(other) +
                                 "; a maze must have exactly one way between two cells");
                return false;
            }
            seen[static_cast<size_t>(other)] = true;
            towardStart[static_cast<size_t>(other)] = cell;
            queue.push_back(other);
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (road[i] && !seen[i])
            errors.push_back(name + ": road cell " + where(static_cast<int>(i)) +
                             " cannot be reached from the start");
    if (!errors.empty()) return false;
    if (start == end) {
        errors.push_back(name + ": the start is the end");
        return false;
    }
    // The end is known to be reached by now, so following towardStart from it arrives at the start
    // and stops at -1. That yields the path backwards, hence the reverse.
    for (int cell = end; cell >= 0; cell = towardStart[static_cast<size_t>(cell)])
        correctPath.push_back(cell);
    std::reverse(correctPath.begin(), correctPath.end());
    return true;
}

int MazeLayout::Neighbour(int cell, Side side) const {
    int c = Column(cell), r = Row(cell);
    switch (side) {
        case Up:
            r += 1;
            break;
        case Down:
            r -= 1;
            break;
        case Left:
            c -= 1;
            break;
        case Right:
            c += 1;
            break;
    }
    // Tested before the index is made: in a grid 3 wide, column 3 of row 0 would otherwise become
    // cell 3, the first cell of row 1.
    if (c < 0 || r < 0 || c >= width || r >= height) return -1;
    return Cell(c, r);
}

// Adds up the bits of the joined sides, so a cell joined below and to the right gives 2 + 8 = 10.
// A neighbouring road cell without a join does not count.
int MazeLayout::Sides(int cell) const {
    int sides = 0;
    for (Side s : {Up, Down, Left, Right}) {
        int other = Neighbour(cell, s);
        if (other < 0) continue;
        for (auto [a, b] : joins)
            if ((a == cell && b == other) || (b == cell && a == other)) sides |= s;
    }
    return sides;
}

// Finds the cells whose way back leads through this one, in rising cell order. The argument must
// be a real cell: -1 would match the start and all grass.
std::vector<int> MazeLayout::Outlets(int cell) const {
    std::vector<int> out;
    for (size_t i = 0; i < towardStart.size(); ++i)
        if (towardStart[i] == cell) out.push_back(static_cast<int>(i));
    return out;
}

bool MazeLayout::IsCorrect(int cell) const {
    return std::find(correctPath.begin(), correctPath.end(), cell) != correctPath.end();
}

// The fallback is for absent keys only; a setting written without a value is stored as an empty
// string and returned as such.
std::string MazeLayout::Setting(const std::string& key, const std::string& fallback) const {
    auto it = settings.find(key);
    return it == settings.end() ? fallback : it->second;
}
