/*
 * Shapes names and durations into event parameters and passes them to Analytics; GameLength
 * combines both helpers.
 */
#include "shell/gamehost/GameAnalytics.h"

#include <algorithm>

#include "platform/system/Analytics.h"

std::string GameAnalytics::LengthBucket(double seconds) {
    // Tested from the longest down, so the first match decides: 60 fails the second test, passes
    // the third and gives "30_60".
    if (seconds > 120) return "120_above";
    if (seconds > 60) return "60_120";
    if (seconds > 30) return "30_60";
    return "0_30";
}

std::string GameAnalytics::WithoutBlanks(const std::string& name) {
    std::string out = name;
    // Removes the space character only; tabs and other whitespace stay.
    std::erase(out, ' ');
    return out;
}

void GameAnalytics::GamesClicked(const std::string& gameName) {
    Analytics::LogEvent("games_clicked", "game_name", WithoutBlanks(gameName));
}

void GameAnalytics::GameLength(double seconds, const std::string& gameName) {
    Analytics::LogEvent("game_length", "sec_" + LengthBucket(seconds), WithoutBlanks(gameName));
}

void GameAnalytics::MoreApps(const std::string& appName) {
    // Unlike the game names, the app name is sent with its spaces.
    Analytics::LogEvent("more_apps", "game_name", appName);
}
