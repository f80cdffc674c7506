/*
 * Checks the analytics log, a file with one JSON object per line, and the listeners that hear each
 * event. After the ordinary path come the awkward ones: a write cut short, a symlink in place of
 * the log and a last line without its end. Every test calls DataDir on its Harness before it
 * touches the log.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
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
    // The listener holds a reference to heard, so it must be gone before that vector is. The third
    // event therefore reaches the file but not the listener.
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

TEST(Analytics, AFullDiskDropsWholeLinesAndSaysSoOnce) {
    Harness h;
    h.DataDir();
    Analytics::LogEvent("first", "p", "v");
    auto size = std::filesystem::file_size(Analytics::FilePath());
    // A file size limit just past the first line stands in for a full disk: the next write is cut short.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
    // into a failed write that the code under test can handle.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    // Only the soft limit drops; the hard one stays, so the old value can be restored without
    // privileges. The 20 spare bytes let part of a line be written before the failure.
    tight.rlim_cur = size + 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    h.ClearLogs();
    Analytics::LogEvent("second", "p", "v");
    Analytics::LogEvent("third", "p", "v");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(h.Errors().size(), 1u) << "one line for the run of failures";
    EXPECT_EQ(std::filesystem::file_size(Analytics::FilePath()), size) << "no half line left behind";

    Analytics::LogEvent("fourth", "p", "v");
    std::ifstream in(Analytics::FilePath());
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        std::string error;
        Json j = Json::Parse(line, &error);
        EXPECT_EQ(error, "") << line;
        events.push_back(j["event"].AsString());
    }
    // Logging recovers by itself once there is room again, and the two dropped events leave no
    // trace.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "fourth"}));
}

TEST(Analytics, ASymlinkedLogIsNotFollowedOutOfTheDataFolder) {
    Harness h;
    std::string data = h.DataDir();
    std::string outside = data + "-outside.txt";
    { std::ofstream(outside) << "kept\n"; }
    // Has to come before the first event: create_symlink throws if the path already exists.
    std::filesystem::create_symlink(outside, Analytics::FilePath());
    Analytics::LogEvent("games_clicked", "game_name", "Maze");
    std::ifstream in(outside);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all, "kept\n");
    EXPECT_EQ(h.Errors().size(), 1u);
    // It lies beside the data folder, not in it, so it is removed by hand.
    std::filesystem::remove(outside);
}

TEST(Analytics, AnUnfinishedLastLineIsClosedBeforeTheNextEvent) {
    Harness h;
    h.DataDir();
    { std::ofstream(Analytics::FilePath()) << "{\"event\": \"cut"; }
    Analytics::LogEvent("next", "p", "v");
    std::ifstream in(Analytics::FilePath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The cut line stays as it was; without the added line break the new event would be glued to
    // it and neither could be parsed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::Parse(lines[1])["event"].AsString(), "next");
}
