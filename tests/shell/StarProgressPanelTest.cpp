/*
 * Checks the row of stars that StarProgressPanel builds: an empty and a filled star for each
 * position, shown or hidden as progress changes. Row sets up a parent and a panel with templates
 * made from text and resets the panel, so a test starts with a finished row, and Shown reads it
 * back as a short string. The harness has to exist before the Row, whose constructor already
 * creates scene objects.
 */
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "shell/gamehost/StarProgressPanel.h"
#include "support/Harness.h"

namespace {
// Name and tag are both the kind, as in { "name": "Empty", "tag": "Empty" }. The panel renames its
// stars to "Star 1" and so on, so the tag is what tells the two kinds apart afterwards.
TemplateRef Star(const char* kind) {
    std::string text = std::string(R"({ "name": ")") + kind + R"(", "tag": ")" + kind + R"(" })";
    return TemplateRef{kind, Template::FromText(text, std::string(kind) + ".json")};
}

struct Row {
    SceneObject* parent;
    StarProgressPanel* panel;
    int reached = 0;

    explicit Row(int target) {
        parent = SceneObject::Create("Stars");
        panel = SceneObject::Create("Panel")->AddComponent<StarProgressPanel>();
        panel->starsParent = parent->GetTransform();
        panel->initialStarTemplate = Star("Empty");
        panel->completedStarTemplate = Star("Filled");
        // The listener holds this Row's address, so a Row must not be copied or moved once built.
        panel->onTargetReached.AddListener([this] { ++reached; });
        // The goal comes before the reset, because the reset builds the row from it.
        panel->TargetStars = target;
        panel->ResetProgress();
    }
    // The row as shown: "e" for an empty star, "F" for a filled one, in child order.
    std::string Shown() const {
        // Hidden children are left out: a fresh row of 3 has six children but reads "eee".
        std::string s;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            SceneObject* c = parent->Child(i);
            if (c->ActiveSelf()) s += c->CompareTag("Empty") ? "e" : "F";
        }
        return s;
    }
};
}  // namespace

TEST(StarProgressPanel, ARowHoldsAnEmptyAndAHiddenFilledStarPerPosition) {
    Harness h;
    Row row(3);
    ASSERT_EQ(row.parent->ChildCount(), 6);
    const char* names[] = {"Star 1", "Star 1", "Star 2", "Star 2", "Star 3", "Star 3"};
    for (int i = 0; i < 6; ++i) {
        SceneObject* c = row.parent->Child(i);
        EXPECT_EQ(c->Name(), names[i]);
        EXPECT_EQ(c->Tag(), i % 2 == 0 ? "Empty" : "Filled");
        EXPECT_EQ(c->ActiveSelf(), i % 2 == 0);
    }
    EXPECT_EQ(row.panel->CurrentProgress, 0);
}

TEST(StarProgressPanel, ProgressFillsStarsFromTheLeftAndStaysWithinTheGoal) {
    Harness h;
    // The steps share one row, so each starts from the result of the one before, and reached is a
    // running total.
    struct Step {
        const char* op;  // "+" increase, "-" decrease
        int progress;
        std::string shown;
        int reached;
    };
    Row row(3);
    const std::vector<Step> steps = {
        {"-", 0, "eee", 0},
        {"+", 1, "Fee", 0},
        {"+", 2, "FFe", 0},
        {"+", 3, "FFF", 1},
        // At the goal: it stays and tells again.
        {"+", 3, "FFF", 2},
        {"-", 2, "FFe", 2},
        {"-", 1, "Fee", 2},
        {"-", 0, "eee", 2},
        {"-", 0, "eee", 2},
    };
    int i = 0;
    for (const Step& s : steps) {
        if (std::string(s.op) == "+")
            row.panel->IncreaseProgress();
        else
            row.panel->DecreaseProgress();
        EXPECT_EQ(row.panel->CurrentProgress, s.progress) << "step " << i;
        EXPECT_EQ(row.Shown(), s.shown) << "step " << i;
        EXPECT_EQ(row.reached, s.reached) << "step " << i;
        ++i;
    }
}

TEST(StarProgressPanel, ANewGoalRebuildsTheRowAtOnceAndWritingProgressWaitsForAChange) {
    Harness h;
    Row row(3);
    row.panel->IncreaseProgress();
    row.panel->TargetStars = 5;
    row.panel->ResetProgress();
    // Same frame: the old stars are gone already, not just marked.
    EXPECT_EQ(row.parent->ChildCount(), 10);
    EXPECT_EQ(row.Shown(), "eeeee");
    EXPECT_EQ(row.parent->Child(9)->Name(), "Star 5");

    // A plain write redraws nothing. The increase below then counts on from it, 3 + 1 = 4, and
    // fills four of the five stars.
    row.panel->CurrentProgress = 3;
    EXPECT_EQ(row.Shown(), "eeeee");
    row.panel->IncreaseProgress();
    EXPECT_EQ(row.Shown(), "FFFFe");

    // A goal changed without a reset: the next change of progress brings the row in line.
    row.panel->TargetStars = 2;
    // One down from 4 still covers the new goal of 2, so both positions are filled, with two
    // children each.
    row.panel->DecreaseProgress();
    EXPECT_EQ(row.parent->ChildCount(), 4);
    EXPECT_EQ(row.Shown(), "FF");
}

TEST(StarProgressPanel, AMissingStarTemplateIsLoggedAndTheRowStillCounts) {
    Harness h;
    Row row(2);
    row.panel->completedStarTemplate = {};
    row.panel->ResetProgress();
    EXPECT_TRUE(h.Logged("no star template"));
    EXPECT_EQ(row.Shown(), "ee");
    row.panel->IncreaseProgress();
    row.panel->IncreaseProgress();
    EXPECT_EQ(row.reached, 1);
    // The empty stars are hidden as their positions are reached and there is no filled star to
    // show instead, so nothing is left to see, though the goal was reported.
    EXPECT_EQ(row.Shown(), "");
}
