/*
 * Reads and writes the plain-text script format. Load passes a file's text to Parse, which cuts it
 * into lines, strips comments and blanks, and has ParseLine check each remaining line against the
 * Shapes table. A bad line is logged and counted but does not stop the rest, so Load returns
 * nothing only when the file cannot be read. Format goes the other way, so a new command needs a
 * change in both directions.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/system/Files.h"

namespace {
// Dropping '\r' lets files with Windows line ends parse, since Parse splits on '\n' alone.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A '#' inside a word is kept, so 'screenshot a#1.png' names that file, while 'tap 1 2 # go' loses
// its last part.
std::string_view StripComment(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
    return s;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The whole word must be a finite number: '12px' stops before the end, and 'inf' and 'nan' parse
// but are refused.
bool Number(std::string_view w, float& out) {
    const char* end = w.data() + w.size();
    auto [p, ec] = std::from_chars(w.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

struct Shape {
    const char* name;
    InputCommand::Kind kind;
    int numbers;  // -1: the rest of the line is text
};
// No entry may take more than five numbers, the size of v in ParseLine.
constexpr Shape Shapes[] = {
    {"tap", InputCommand::Kind::Tap, 2},   {"down", InputCommand::Kind::Down, 2},
    {"move", InputCommand::Kind::Move, 2}, {"up", InputCommand::Kind::Up, 2},
    {"drag", InputCommand::Kind::Drag, 5}, {"wait", InputCommand::Kind::Wait, 1},
    {"key", InputCommand::Kind::Key, -1},  {"screenshot", InputCommand::Kind::Screenshot, -1},
    {"quit", InputCommand::Kind::Quit, 0},
};

// Empty when the line is fine, else why not.
std::string ParseLine(std::string_view line, InputCommand& out) {
    // The line must be trimmed and not empty: words[0] is read unchecked, and the text after it is
    // found by that word's length.
    auto words = Words(line);
    const Shape* shape = nullptr;
    for (auto& s : Shapes)
        if (words[0] == s.name) shape = &s;
    if (!shape) return "unknown command '" + std::string(words[0]) + "'";
    out.kind = shape->kind;
    if (shape->numbers < 0) {
        // Taken from the line and not from the words, so a file name keeps its inner spaces.
        std::string_view rest = Trim(line.substr(words[0].size()));
        if (rest.empty())
            return std::string(shape->name) + " needs " +
                   (out.kind == InputCommand::Kind::Key ? "a key" : "a file");
        if (out.kind == InputCommand::Kind::Key && rest != "back")
            return "unknown key '" + std::string(rest) + "' (known: back)";
        out.text = rest;
        return {};
    }
    // The command itself is one of the words: 'tap 5' has two, so one number is found where two
    // are needed.
    if (static_cast<int>(words.size()) - 1 != shape->numbers)
        return std::string(shape->name) + " takes " + std::to_string(shape->numbers) + " number" +
               (shape->numbers == 1 ? "" : "s") + ", found " + std::to_string(words.size() - 1);
    float v[5] = {};
    for (int i = 0; i < shape->numbers; ++i)
        if (!Number(words[static_cast<size_t>(i) + 1], v[i]))
            return "'" + std::string(words[static_cast<size_t>(i) + 1]) + "' is not a number";
    switch (out.kind) {
        case InputCommand::Kind::Wait:
            if (v[0] < 0) return "wait takes seconds >= 0";
            out.seconds = v[0];
            break;
        case InputCommand::Kind::Drag:
            if (v[4] < 0) return "drag takes seconds >= 0";
            out.point = {v[0], v[1]};
            out.to = {v[2], v[3]};
            out.seconds = v[4];
            break;
        case InputCommand::Kind::Quit:
            break;
        // Tap, down, move and up; key and screenshot have already returned.
        default:
            out.point = {v[0], v[1]};
    }
    return {};
}

// %g keeps six significant digits and drops trailing zeros, so 1.5 gives '1.5' and 360 gives
// '360'.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& file) {
    InputScript script;
    script.file = file;
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        // On a last line without '\n', nl is npos and substr takes all that is left.
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Counts blank and comment lines too, so messages name the line an editor shows.
        ++lineNo;
        std::string_view line = Trim(StripComment(raw));
        if (line.empty()) continue;
        // Fresh for each line, so values from a rejected line cannot leak into the next.
        InputCommand cmd;
        cmd.line = lineNo;
        std::string why = ParseLine(line, cmd);
        if (!why.empty()) {
            LogSink::Error(file + ":" + std::to_string(lineNo) + ": " + why + "; line skipped");
            ++script.badLines;
            continue;
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) {
        LogSink::Error("input script " + path + ": cannot be read");
        return std::nullopt;
    }
    return Parse(*text, path);
}

std::string InputScript::Format(const InputCommand& c) {
    auto pt = [](Vector2 p) { return Num(p.x) + " " + Num(p.y); };
    switch (c.kind) {
        case InputCommand::Kind::Tap:
            return "tap " + pt(c.point);
        case InputCommand::Kind::Down:
            return "down " + pt(c.point);
        case InputCommand::Kind::Move:
            return "move " + pt(c.point);
        case InputCommand::Kind::Up:
            return "up " + pt(c.point);
        case InputCommand::Kind::Drag:
            return "drag " + pt(c.point) + " " + pt(c.to) + " " + Num(c.seconds);
        case InputCommand::Kind::Wait:
            return "wait " + Num(c.seconds);
        case InputCommand::Kind::Key:
            return "key " + c.text;
        case InputCommand::Kind::Screenshot:
            return "screenshot " + c.text;
        case InputCommand::Kind::Quit:
            return "quit";
    }
    return {};
}
