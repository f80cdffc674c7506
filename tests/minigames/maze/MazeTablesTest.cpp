#include <gtest/gtest.h>

#include "MazeFixture.h"

using O = MazeGenerator::Orientation;
using P = MazeGenerator::Piece;

TEST(MazeTables, OrientationOfAStepFollowsTheUpAxisWithSidewaysBelowHalf) {
    struct Case {
        Vector3 from, to;
        O expected;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}, O::Top},
        {{0, 0, 0}, {0, -1, 0}, O::Bottom},
        {{0, 0, 0}, {-1, 0, 0}, O::Left},
        {{0, 0, 0}, {1, 0, 0}, O::Right},
        {{2, 3, 0}, {2, 3.5f, 0}, O::Top},     // the length does not matter
        {{0, 0, 0}, {1, 0.55f, 0}, O::Right},  // up to 30 degrees off the side is sideways
        {{0, 0, 0}, {1, 0.6f, 0}, O::Top},     // beyond it, up or down
        {{0, 0, 0}, {-1, -0.55f, 0}, O::Left},
        {{0, 0, 0}, {-1, -0.6f, 0}, O::Bottom},
        {{0, 0, 0}, {0, 0, 0}, O::Right},           // no step at all reads as sideways, not left
        {{0, 0, 0}, {-0.000001f, 0, 0}, O::Right},  // nor does a step too short to measure
        {{0, 0, 0}, {0, 1, 5}, O::Right},           // a step mostly in depth is not up
    };
    for (const Case& c : cases)
        EXPECT_EQ(MazeGenerator::GetOrientation(c.from, c.to), c.expected)
            << "(" << c.to.x - c.from.x << ", " << c.to.y - c.from.y << ", " << c.to.z - c.from.z << ")";
}

TEST(MazeTables, PieceOfTheTileBeingLeftJoinsTheSideItWasEnteredByToTheSideItIsLeftBy) {
    const O step[] = {O::Top, O::Bottom, O::Left, O::Right};
    const std::optional<P> table[4][4] = {
        // came: Top,        Bottom,        Left,          Right
        {P::Vertical, std::nullopt, P::BottomLeft, P::BottomRight},  // step Top
        {std::nullopt, P::Vertical, P::TopLeft, P::TopRight},        // step Bottom
        {P::TopRight, P::BottomRight, P::Horizontal, std::nullopt},  // step Left
        {P::TopLeft, P::BottomLeft, std::nullopt, P::Horizontal},    // step Right
    };
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(MazeGenerator::LeavingPiece(step[s], step[c]), table[s][c])
                << "step " << s << " came " << c;
    EXPECT_EQ(MazeGenerator::StraightPiece(O::Top), P::Vertical);
    EXPECT_EQ(MazeGenerator::StraightPiece(O::Bottom), P::Vertical);
    EXPECT_EQ(MazeGenerator::StraightPiece(O::Left), P::Horizontal);
    EXPECT_EQ(MazeGenerator::StraightPiece(O::Right), P::Horizontal);
}

TEST(MazeTables, TheTravellerFacesRightLeftUpAndDown) {
    struct Case {
        Vector3 to;
        float degrees;
    } cases[] = {
        {{1, 0, 0}, 0},    {{-1, 0, 0}, 180},  {{0, 1, 0}, 90},  {{0, -1, 0}, -90},
        {{1, 0.9f, 0}, 0}, {{0.4f, 1, 0}, 90}, {{0, 0, 0}, -90},  // no way to face looks down
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MazeGameManager::FacingAngle({3, 3, 0}, Vector3(3, 3, 0) + c.to), c.degrees)
            << c.to.x << ", " << c.to.y;
}

TEST(MazeTables, ToolsAreTheThreeModesAndNothingElse) {
    MazeFixture f("S-E", false);
    struct Case {
        int tool;
        MazeGenerator::Mode after;
    } cases[] = {{0, MazeGenerator::Mode::Draw},  {3, MazeGenerator::Mode::Draw},
                 {1, MazeGenerator::Mode::Erase}, {-1, MazeGenerator::Mode::Erase},
                 {2, MazeGenerator::Mode::Play},  {99, MazeGenerator::Mode::Play}};
    for (const Case& c : cases) {
        f.generator->ChangeTool(c.tool);
        EXPECT_EQ(f.generator->_currentMode, c.after) << "tool " << c.tool;
    }
}
