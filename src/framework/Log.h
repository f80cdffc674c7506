#pragma once
#include <string>

// The app log: "Plugin Manager: " lines, written only while the facade's showLog is on.
// Without a live facade nothing is written (the app never logs through it before start-up).
class Log {
public:
    static void Print(const std::string& msg);
    static void PrintError(const std::string& msg);  // same level as Print, by design
};
