#include "platform/system/Preferences.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/Files.h"

// File layout: { "int": { key: n }, "float": { key: x }, "string": { key: "s" } }. The type is
// kept by section because a float that happens to be whole would otherwise come back as an int.
namespace {
const char* const kSections[] = {"int", "float", "string"};
using Values = std::map<std::string, std::variant<int, float, std::string>>;

// Reads what can be read: a bad value is named in `dropped` and skipped, the rest stays. Returns
// an empty string when the document parsed, else why the whole file is unusable.
std::string Parse(const std::string& text, Values& out, std::map<std::string, std::string>& unknown,
                  std::vector<std::string>& dropped) {
    std::string error;
    Json doc = Json::Parse(text, &error);
    if (!error.empty()) return error;
    if (!doc.IsObject()) return "the top level is not an object";
    for (auto& [section, members] : doc.Members()) {
        int kind = -1;
        for (int i = 0; i < 3; ++i)
            if (section == kSections[i]) kind = i;
        if (kind < 0) {  // written by a newer version, perhaps: not ours to drop
            unknown[section] = members.Dump();
            continue;
        }
        if (!members.IsObject()) {
            dropped.push_back("section \"" + section + "\" at line " + std::to_string(members.Line()) +
                              " is not an object");
            continue;
        }
        for (auto& [key, v] : members.Members()) {
            std::string where = "\"" + key + "\" at line " + std::to_string(v.Line());
            if (kind == 2) {
                if (v.IsString())
                    out[key] = v.AsString();
                else
                    dropped.push_back(where + " (not a string)");
                continue;
            }
            double n = v.AsNumber();
            if (!v.IsNumber()) {
                dropped.push_back(where + " (not a number)");
            } else if (kind == 0) {
                if (n != std::floor(n) || n < std::numeric_limits<int>::min() ||
                    n > std::numeric_limits<int>::max())
                    dropped.push_back(where + " (not a whole number in range)");
                else
                    out[key] = static_cast<int>(n);
            } else if (std::fabs(n) > std::numeric_limits<float>::max()) {
                dropped.push_back(where + " (beyond float range)");
            } else {
                out[key] = static_cast<float>(n);
            }
        }
    }
    return "";
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& p : parts) all += (all.empty() ? "" : ", ") + p;
    return all;
}
}  // namespace

Preferences& Preferences::Shared() {
    static Preferences shared(Paths::Data("prefs.json"));
    // The data folder can change (--data-dir, tests); the object stays, so references held by
    // callers stay valid and read the new folder's store.
    if (std::string path = Paths::Data("prefs.json"); shared._path != path) shared = Preferences(path);
    return shared;
}

Preferences::Preferences(std::string path) : _path(std::move(path)) {
    Reload();
}

void Preferences::Reload() {
    _values.clear();
    _unknownSections.clear();
    _saved = true;
    _unreadable = false;
    RemoveStaleTemporaries();
    std::error_code ec;
    auto status = std::filesystem::status(_path, ec);
    if (!std::filesystem::exists(status)) return;  // fresh install
    // Read here rather than through Files so that a fault gives one log line, not two.
    std::optional<std::string> text;
    if (std::filesystem::is_regular_file(status))
        if (std::ifstream in{_path, std::ios::binary}; in) {
            std::stringstream buf;
            buf << in.rdbuf();
            if (!in.bad()) text = buf.str();
        }
    if (!text) {
        _unreadable = true;
        LogSink::Error("Preferences: '" + _path +
                       "' cannot be read; using defaults for this run and leaving the file as it is");
        return;
    }
    std::vector<std::string> dropped;
    std::string problem = Parse(*text, _values, _unknownSections, dropped);
    if (problem.empty() && dropped.empty()) return;
    std::string kept =
        Files::WriteText(_path + ".damaged", *text) ? "; a copy is kept as " + _path + ".damaged" : "";
    if (problem.empty()) {
        LogSink::Error("Preferences: '" + _path + "': dropped " + Joined(dropped) + kept);
        return;
    }
    _values.clear();
    _unknownSections.clear();
    LogSink::Error("Preferences: '" + _path + "' is damaged (" + problem + "); using defaults" + kept);
}

void Preferences::RemoveStaleTemporaries() const {
    std::filesystem::path target(_path);
    std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
    std::string prefix = target.filename().string() + ".tmp.";
    for (const std::string& name : Files::ListFiles(folder)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // "<file>.tmp.<pid>.<n>": a save of a live process may be under way; one of a dead one never ends.
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            continue;
        Files::Delete(folder + "/" + name);
    }
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    return it != _values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                          : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    auto it = _values.find(key);
    return it != _values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    return it != _values.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    _values[key] = value;
    Save();
}

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; storing one would damage the file for every later read.
    if (!std::isfinite(value)) {
        LogSink::Error("Preferences: refused non-finite value for \"" + key + "\"");
        return;
    }
    _values[key] = value;
    Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Save();
}

void Preferences::DeleteAll() {
    _values.clear();
    Save();
}

void Preferences::Save() {
    if (_unreadable) {  // overwriting would lose every setting in it
        _saved = false;
        return;
    }
    Json sections[3] = {Json::Object(), Json::Object(), Json::Object()};
    for (auto& [key, value] : _values) {
        if (auto* i = std::get_if<int>(&value)) sections[0].Set(key, Json::Number(*i));
        if (auto* f = std::get_if<float>(&value)) sections[1].Set(key, Json::Number(*f));
        if (auto* s = std::get_if<std::string>(&value)) sections[2].Set(key, Json::String(*s));
    }
    Json doc = Json::Object();
    for (int i = 0; i < 3; ++i) doc.Set(kSections[i], std::move(sections[i]));
    for (auto& [name, text] : _unknownSections) doc.Set(name, Json::Parse(text));
    _saved = Files::WriteText(_path, doc.Dump(2) + "\n");
}
