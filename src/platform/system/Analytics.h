#pragma once
#include <functional>
#include <string>

// The analytics client: one named event with one string parameter at a time. Each event is
// appended as a JSON line {"event", "param", "value", "time"} to analytics.jsonl in the data
// folder and written to the log. No identifiers are recorded, and nothing leaves the machine.
class Analytics {
public:
    static void LogEvent(const std::string& event, const std::string& param, const std::string& value);
    static std::string FilePath();

    // Tests and the autoplayer listen here as well.
    using Listener =
        std::function<void(const std::string& event, const std::string& param, const std::string& value)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};
