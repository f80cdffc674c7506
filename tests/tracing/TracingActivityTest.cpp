#include <gtest/gtest.h>

#include "autoplay/Autoplayer.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

// Each tracing activity from the splash: the grid, the category, every figure traced with real
// drags (one slip off the path on the first) to the celebration, and back to the grid.
TEST(TracingActivity, LettersNumbersAndShapesArePlayedFromTheSplashToTheirCelebrationAndBack) {
    struct Case {
        const char* category;
        int figures;
    };
    for (const Case& c : {Case{"Letters", 6}, Case{"Numbers", 5}, Case{"Shapes", 8}}) {
        Harness h;
        h.DataDir();
        AnalyticsEvents events;
        h.Boot(0);
        const int celebrations = GameScreenHandler::CelebrationCount();
        Autoplayer* player = Autoplayer::Begin(c.category, 400);
        player->quitWhenDone = false;
        ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 420))
            << c.category << ": " << player->Step();
        EXPECT_TRUE(player->Succeeded()) << c.category << ": " << player->Step();
        EXPECT_EQ(h.CountLogged("TracingAutoplay: tracing '"), c.figures) << c.category;
        EXPECT_TRUE(
            h.Logged(std::string("TracingAutoplay: ") + std::to_string(c.figures) + " figures traced"))
            << c.category;
        EXPECT_GT(GameScreenHandler::CelebrationCount(), celebrations) << c.category;
        ASSERT_EQ(events.Named("games_clicked").size(), 1u) << c.category;
        EXPECT_EQ(events.Named("games_clicked")[0].value, c.category);
        EXPECT_TRUE(h.Errors().empty()) << c.category << ": " << (h.Errors().empty() ? "" : h.Errors()[0]);
    }
}
