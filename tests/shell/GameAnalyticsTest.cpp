/*
 * Checks how the analytics calls turn a visit's length into a bucket and a name into an event, by
 * comparing the complete list of sent events.
 */
#include <gtest/gtest.h>

#include "shell/gamehost/GameAnalytics.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

TEST(GameAnalytics, BucketsVisitsWithTheBoundariesInTheLowerBucket) {
    struct Case {
        double seconds;
        const char* bucket;
    };
    // An upper limit belongs to the bucket it closes: 30 is still "0_30", while 30.5 is already
    // "30_60".
    for (const Case& c :
         {Case{0, "0_30"}, Case{30, "0_30"}, Case{30.5, "30_60"}, Case{60, "30_60"}, Case{61, "60_120"},
          Case{120, "60_120"}, Case{121, "120_above"}, Case{3600, "120_above"}})
        EXPECT_EQ(GameAnalytics::LengthBucket(c.seconds), c.bucket) << c.seconds << " s";
}

TEST(GameAnalytics, ReportsNamesWithoutTheirBlanksAndSendsOneParameterPerEvent) {
    Harness h;
    h.DataDir();
    AnalyticsEvents events;
    GameAnalytics::GamesClicked("Two Words Game");
    GameAnalytics::GameLength(45, " Maze ");
    GameAnalytics::MoreApps("Toy ABC");
    // The bucket for 45 seconds becomes the parameter's name and the game its value. MoreApps()
    // keeps the blank in "Toy ABC", unlike the other two calls.
    std::vector<AnalyticsEvents::Event> expected = {{"games_clicked", "game_name", "TwoWordsGame"},
                                                    {"game_length", "sec_30_60", "Maze"},
                                                    {"more_apps", "game_name", "Toy ABC"}};
    EXPECT_EQ(events.All(), expected);
    EXPECT_TRUE(h.Logged("\"param\": \"sec_30_60\", \"value\": \"Maze\""));
}
