/*
 * Sends each message to the console and then to the registered listeners. All settings sit in one
 * sink, created on first use, and its mutex guards every access.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
struct Sink {
    std::mutex mutex;  // worker threads (web, video) may log too
    std::vector<std::pair<int, LogSink::Listener>> listeners;
    int nextId = 1;
    bool console = true;
    std::function<std::string()> prefix;
};
Sink& TheSink() {
    static Sink sink;
    return sink;
}
}  // namespace

void LogSink::Write(LogLevel level, std::string_view msg) {
    Sink& s = TheSink();
    std::vector<std::pair<int, Listener>> copy;
    {
        // The prefix function runs under this lock, so it must not log or change the sink: the
        // mutex is not recursive.
        std::lock_guard lock(s.mutex);
        if (s.console) {
            FILE* out = level == LogLevel::Info ? stdout : stderr;
            const char* prefix = level == LogLevel::Error     ? "error: "
                                 : level == LogLevel::Warning ? "warning: "
                                                              : "";
            std::string time = s.prefix ? s.prefix() : std::string();
            std::fprintf(out, "%s%s%.*s\n", time.c_str(), prefix, static_cast<int>(msg.size()), msg.data());
            std::fflush(out);
        }
        copy = s.listeners;
    }
    std::string line(msg);
    // Listeners run on a copy after the lock is released, so they may log or remove themselves.
    // One removed meanwhile by another thread can still get this line.
    for (auto& [id, fn] : copy) fn(level, line);
}

// Ids are not reused, so removing an old one cannot hit a newer listener.
int LogSink::AddListener(Listener listener) {
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void LogSink::RemoveListener(int id) {
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void LogSink::SetConsoleEnabled(bool enabled) {
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

void LogSink::SetLinePrefix(std::function<std::string()> prefix) {
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    s.prefix = std::move(prefix);
}
