#pragma once
#include <string>

// The app log: "Plugin Manager: " lines. Print writes only while the facade's showLog is on
// (without a live facade nothing is written); PrintError always writes, at error level.
class Log {
public:
    static void Print(const std::string& msg);
    static void PrintError(const std::string& msg);
};
