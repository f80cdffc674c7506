#pragma once
#include <string>

// The game screens' analytics vocabulary: "games_clicked" and "game_length" with one string
// parameter, and "more_apps". Every "game_length" sender (the game screen, the chat and camera
// screens) buckets its unscaled seconds the same way, with strict greater-than boundaries.
class GameAnalytics {
public:
    // "0_30", "30_60", "60_120" or "120_above"; exactly 30 seconds is still "0_30".
    static std::string LengthBucket(double seconds);
    // The name as analytics reports it: the same text with its spaces taken out.
    static std::string WithoutBlanks(const std::string& name);

    static void GamesClicked(const std::string& gameName);
    // "game_length" with the parameter "sec_" + bucket and the blank-free name as its value.
    static void GameLength(double seconds, const std::string& gameName);
    static void MoreApps(const std::string& appName);
};
