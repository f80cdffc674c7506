#include <gtest/gtest.h>

#include "autoplay/Autoplayer.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

// The scripted player goes the whole road with real taps: splash, play, the category in the
// grid, the activity to its celebration through its hook, and back to the grid.
TEST(Autoplay, PlaysTheTestActivityFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    AnalyticsEvents events;
    // The test activity is not in the shipped grid; the test puts it there.
    SelectionScreenHandler::addedEntries.push_back({.categoryName = "TestActivity"});
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("TestActivity", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    ASSERT_EQ(events.Named("games_clicked").size(), 1u);
    EXPECT_EQ(events.Named("games_clicked")[0].value, "TestActivity");
    ASSERT_EQ(events.Named("game_length").size(), 1u);
    EXPECT_EQ(events.Named("game_length")[0].value, "TestActivity");
    EXPECT_TRUE(h.Logged("autoplay: done"));
}

TEST(Autoplay, SaysWhyWhenTheCategoryIsNotInTheGrid) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("NoSuchGame", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220));
    EXPECT_FALSE(player->Succeeded());
    EXPECT_TRUE(h.Logged("autoplay: failed: there is no category \"NoSuchGame\" in the catalogue"));
}

// One session from activity to activity, as a child plays for a while: every activity of the grid
// in turn, past the rating dialog the app brings up after some games.
TEST(Autoplay, PlaysEveryActivityOfTheGridInOneSession) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    Autoplayer* player = Autoplayer::Begin("all", 3000);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 3100)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_TRUE(
        h.Logged("autoplay: \"Maze\" was played to its celebration and back to the selection screen (1 of "));
    EXPECT_TRUE(h.Logged("activities were played in turn"));
}
