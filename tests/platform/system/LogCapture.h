/*
 * Gathers log lines in memory through a listener registered for the object's lifetime, with
 * console output switched off meanwhile. The listener appends and the readers copy under one
 * mutex, so a test can look at the lines while other threads still log.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

// Collects every log line written while it lives (from any thread).
class LogCapture {
public:
    LogCapture() {
        LogSink::SetConsoleEnabled(false);
        _id = LogSink::AddListener([this](LogLevel level, const std::string& line) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, line});
        });
    }
    ~LogCapture() {
        LogSink::RemoveListener(_id);
        LogSink::SetConsoleEnabled(true);
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    // Returns a copy, so callers loop over it without holding the lock; lines logged later do not
    // show up in it.
    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    size_t Count() const { return Lines().size(); }
    bool Contains(const std::string& part) const {
        for (auto& l : Lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Joined() const {
        std::string all;
        for (auto& l : Lines()) all += l.text + "\n";
        return all;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _id = 0;
};
