#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Json.h"
#include "platform/system/Analytics.h"
#include "support/Harness.h"

TEST(Analytics, EventsAreAppendedAsJsonLinesAndHeardByListeners) {
    Harness h;
    h.DataDir();
    std::vector<std::string> heard;
    int id =
        Analytics::AddListener([&](auto& e, auto& p, auto& v) { heard.push_back(e + "/" + p + "/" + v); });
    Analytics::LogEvent("games_clicked", "game_name", "Maze");
    Analytics::LogEvent("game_length", "Maze", "0-30 \"sec\"");
    Analytics::RemoveListener(id);
    Analytics::LogEvent("more_apps", "app", "x");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"games_clicked/game_name/Maze", "game_length/Maze/0-30 \"sec\""}));
    std::ifstream in(Analytics::FilePath());
    std::string line;
    std::vector<Json> lines;
    while (std::getline(in, line)) lines.push_back(Json::Parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"].AsString(), "game_length");
    EXPECT_EQ(lines[1]["value"].AsString(), "0-30 \"sec\"");
    EXPECT_FALSE(lines[0]["time"].AsString().empty());
    EXPECT_TRUE(h.Logged("analytics: {\"event\": \"games_clicked\""));
}
