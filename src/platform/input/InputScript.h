#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

// One line of an input script. Points are window pixels from the top-left corner, as a person
// reading coordinates off a screenshot would give them.
struct InputCommand {
    enum class Kind { Tap, Down, Move, Up, Drag, Wait, Key, Screenshot, Quit };
    Kind kind = Kind::Wait;
    Vector2 point{0, 0};  // tap, down, move, up; the start of a drag
    Vector2 to{0, 0};     // the end of a drag
    float seconds = 0;    // wait, drag
    std::string text;     // the key's name, the screenshot's file
    int line = 0;

    bool operator==(const InputCommand&) const = default;
};

// A plain-text list of what a finger does, one command a line:
//
//     # open the first activity, then go back
//     tap 360 900
//     wait 1.5
//     drag 100 600 600 600 0.4
//     key back
//     screenshot after-back.png
//     quit
//
// `#` starts a comment (at the start of a line or after a space). Lines that cannot be read are
// logged with file and line and skipped; the rest still plays.
struct InputScript {
    std::string file;
    std::vector<InputCommand> commands;
    int badLines = 0;

    static InputScript Parse(std::string_view text, const std::string& file);
    // Nothing (after a log line) when the file cannot be read.
    static std::optional<InputScript> Load(const std::string& path);
    // The line that parses back to `command` (its line number aside).
    static std::string Format(const InputCommand& command);
};

// How long `key back` holds the key: long enough for code that polls it on the physics step.
constexpr float InputScriptKeyHold = 0.1f;
