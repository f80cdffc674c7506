#pragma once
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

// The engine's one log sink. Lines go to stderr (info to stdout) and to every capture listener,
// which is how tests read what the program said.
class LogSink {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Quiet mode keeps the console clean in tests; listeners still hear everything.
    static void SetConsoleEnabled(bool enabled);
    // Text put before each console line (--log-time puts the game time there); null for none.
    static void SetLinePrefix(std::function<std::string()> prefix);
};
