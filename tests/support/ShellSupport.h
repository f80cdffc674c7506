#pragma once
#include <string>
#include <utility>
#include <vector>

// Test helpers of the app shell's screens.

// Hears what the shell asks of the framework through ShellServices ("SwitchSceneAndWait 2",
// "OpenNativeRateUs", "SetDoReceiveCall false", ...), in order.
class ShellCalls {
public:
    ShellCalls();
    ~ShellCalls();
    const std::vector<std::string>& All() const { return _calls; }
    int Count(const std::string& call) const;
    bool Has(const std::string& call) const { return Count(call) > 0; }
    void Clear() { _calls.clear(); }

private:
    std::vector<std::string> _calls;
};

// The analytics events sent while it lives.
class AnalyticsEvents {
public:
    struct Event {
        std::string event, param, value;
        bool operator==(const Event&) const = default;
    };
    AnalyticsEvents();
    ~AnalyticsEvents();
    const std::vector<Event>& All() const { return _events; }
    std::vector<Event> Named(const std::string& event) const;

private:
    std::vector<Event> _events;
    int _listener;
};

// A content folder of its own for one test: the files given, and a catalogue listing those that
// are assets. The built content comes back when it goes.
class TempContent {
public:
    struct Asset {
        std::string location, type, label, file;
    };
    explicit TempContent(std::vector<std::pair<std::string, std::string>> files, std::vector<Asset> assets);
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    const std::string& Dir() const { return _dir; }

private:
    std::string _dir;
};
