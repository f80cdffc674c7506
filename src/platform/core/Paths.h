#pragma once
#include <string>

// The two folders every platform has: the read-only content shipped with the program, and the
// persistent data folder where preferences, caches, analytics and saved pictures go.
class Paths {
public:
    static const std::string& ContentDir();
    static const std::string& DataDir();  // created on first use
    static void SetContentDir(std::string dir);
    static void SetDataDir(std::string dir);
    // A path under the content folder; `relative` must not climb out of it (checked by callers
    // that take names from outside through Paths::IsSafeName).
    static std::string Content(const std::string& relative);
    static std::string Data(const std::string& relative);
    // A single path segment that is safe to join: not empty, not "." or "..", no separators,
    // no control characters, at most 255 bytes.
    static bool IsSafeName(const std::string& name);
};
