/*
 * Exercises the drawing parser on plain text, without building a scene. Parse either fills a
 * MazeLayout and returns true or returns false with messages in `errors`, and the tests look at
 * both outcomes. The last test applies it to the numbered drawings in the content folder and
 * compares each with the one before it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "minigames/maze/MazeLayout.h"
#include "support/Harness.h"

namespace {
// Lines of cells alternate with lines of joins, so the five drawn lines make three rows, and cells
// stand in every second column. The value of the setting itself begins with '#', so it must not be
// taken for a comment.
const char* kForked =
    "# top row first\n"
    "@colour #FF5A5F\n"
    "E-o .\n"
    "  |\n"
    "o-o-o\n"
    "|\n"
    "S . .\n";
}  // namespace

TEST(MazeLayout, ReadsCellsJoinsAndTheOneWayFromTheStartToTheEnd) {
    MazeLayout m;
    std::vector<std::string> errors;
    ASSERT_TRUE(MazeLayout::Parse(kForked, "forked", m, errors)) << errors.front();
    EXPECT_EQ(m.width, 3);
    EXPECT_EQ(m.height, 3);
    // Rows count from the bottom: the S on the last line is row 0 and the E on the first is row 2.
    EXPECT_EQ(m.start, m.Cell(0, 0));
    EXPECT_EQ(m.end, m.Cell(0, 2));
    EXPECT_EQ(m.Setting("colour"), "#FF5A5F");
    // Six road cells joined as a tree need exactly five joins; a sixth would close a loop.
    EXPECT_EQ(m.joins.size(), 5u);
    EXPECT_EQ(m.correctPath,
              (std::vector<int>{m.Cell(0, 0), m.Cell(0, 1), m.Cell(1, 1), m.Cell(1, 2), m.Cell(0, 2)}));
    // Each cell leads on to the cells one step further from the start: the fork at (1, 1).
    EXPECT_EQ(m.Outlets(m.Cell(1, 1)), (std::vector<int>{m.Cell(2, 1), m.Cell(1, 2)}));
    EXPECT_EQ(m.towardStart[static_cast<size_t>(m.Cell(2, 1))], m.Cell(1, 1));
    EXPECT_TRUE(m.Outlets(m.Cell(2, 1)).empty());
    EXPECT_FALSE(m.IsCorrect(m.Cell(2, 1)));
    // Sides is a set of bits, one per direction with a join. The fork has nothing below it, so
    // Down is absent.
    EXPECT_EQ(m.Sides(m.Cell(1, 1)), MazeLayout::Left | MazeLayout::Right | MazeLayout::Up);
    EXPECT_FALSE(m.road[static_cast<size_t>(m.Cell(2, 2))]);
}

// Each drawing breaks one rule. `error` is a fragment of the expected message and includes the
// source name and line number where the position matters.
TEST(MazeLayout, DrawingsThatAreNotATreeFromTheStartToTheEndAreRefusedWithTheirLine) {
    struct Case {
        const char* what;
        const char* drawing;
        const char* error;
    } cases[] = {
        {"a loop", "S-o\n| |\no-E\n", "makes a loop"},
        {"an island", "S-E o-o\n", "cannot be reached from the start"},
        {"a lone road cell", "S-E\n\no .\n", "cannot be reached from the start"},
        {"no way to the end", "S-o E\n", "cannot be reached from the start"},
        {"two starts", "S-o-S\n    |\n    E\n", "fixture:1: a second 'S'"},
        {"no end", "S-o\n", "no end cell 'E'"},
        {"a join into the grass", "S-o-.\n  |\n  E\n",
         "fixture:1: a join that does not connect two road cells"},
        {"a join off the edge", "S-E-\n", "fixture:1: column 4: '-' where a cell belongs"},
        {"a cell on a join line", "S-o\n  o\nE-o\n", "fixture:2: column 3: 'o' where '|' or a space belongs"},
        {"an even number of lines", "S-E\n|\n", "even number of lines"},
        {"a letter that means nothing", "S-x-E\n", "fixture:1: column 3: 'x' where a cell"},
        {"tabs", "S-o\n\t|\nE-o\n", "fixture:2: tabs make the columns ambiguous"},
        {"nothing drawn", "# only a comment\n", "no maze drawing"},
    };
    for (const Case& c : cases) {
        MazeLayout m;
        std::vector<std::string> errors;
        EXPECT_FALSE(MazeLayout::Parse(c.drawing, "fixture", m, errors)) << c.what;
        bool found = false;
        // Parse may report more than one problem, so it is enough that one of the messages
        // contains the fragment.
        for (const std::string& e : errors) found |= e.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << (errors.empty() ? "no error" : errors.front());
    }
}

TEST(MazeLayout, EveryShippedDrawingIsAValidMazeThatGrowsAndHasNoFewerDeadEndsThanTheOneBefore) {
    int previousTiles = 0, previousDeadEnds = 0;
    int count = 0;
    // Counts up until a number has no file. A gap in the numbering would end the loop early, and
    // the minimum count at the end catches one among the first six.
    for (int n = 1;; ++n) {
        std::string path = Harness::SourceDir() + "/content/maze/Maze_" + std::to_string(n) + ".txt";
        if (!std::filesystem::exists(path)) break;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        MazeLayout m;
        std::vector<std::string> errors;
        ASSERT_TRUE(MazeLayout::Parse(text.str(), path, m, errors)) << errors.front();
        int tiles = m.width * m.height, deadEnds = 0;
        // A road cell with a single join is a dead end. The start and the end are left out because
        // they may have one join without being a wrong turn; in kForked this counts only (2, 1).
        for (int cell = 0; cell < tiles; ++cell)
            if (m.road[static_cast<size_t>(cell)] && cell != m.start && cell != m.end &&
                std::popcount(unsigned(m.Sides(cell))) == 1)
                ++deadEnds;
        // Equal values pass, so neighbouring mazes may share a size or a number of dead ends.
        EXPECT_GE(tiles, previousTiles) << path << " is smaller than the maze before it";
        EXPECT_GE(deadEnds, previousDeadEnds) << path << " has fewer wrong turns than the maze before it";
        previousTiles = tiles;
        previousDeadEnds = deadEnds;
        ++count;
    }
    EXPECT_GE(count, 6);
}
