#include "platform/system/Preferences.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/Files.h"

// File layout: { "int": { key: n }, "float": { key: x }, "string": { key: "s" } }. The type is
// kept by section because a float that happens to be whole would otherwise come back as an int.
namespace {
const char* const kSections[] = {"int", "float", "string"};

// Returns an empty string when the document was read, else what was wrong with it.
std::string Parse(const std::string& text,
                  std::map<std::string, std::variant<int, float, std::string>>& out) {
    std::string error;
    Json doc = Json::Parse(text, &error);
    if (!error.empty()) return error;
    if (!doc.IsObject()) return "the top level is not an object";
    for (auto& [section, members] : doc.Members()) {
        int kind = -1;
        for (int i = 0; i < 3; ++i)
            if (section == kSections[i]) kind = i;
        if (kind < 0) return "unknown section \"" + section + "\" at line " + std::to_string(members.Line());
        if (!members.IsObject()) return "section \"" + section + "\" is not an object";
        for (auto& [key, v] : members.Members()) {
            std::string where = "\"" + key + "\" at line " + std::to_string(v.Line());
            if (kind == 2) {
                if (!v.IsString()) return "string value expected for " + where;
                out[key] = v.AsString();
                continue;
            }
            if (!v.IsNumber() || !std::isfinite(v.AsNumber())) return "number expected for " + where;
            double n = v.AsNumber();
            if (kind == 0) {
                if (n != std::floor(n) || n < std::numeric_limits<int>::min() ||
                    n > std::numeric_limits<int>::max())
                    return "whole number expected for " + where;
                out[key] = static_cast<int>(n);
            } else {
                out[key] = static_cast<float>(n);
            }
        }
    }
    return "";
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
    _saved = true;
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) return;  // fresh install
    // Read here rather than through Files so that a fault gives one log line, not two.
    std::optional<std::string> text;
    if (std::ifstream in{_path, std::ios::binary}; in && Files::Exists(_path)) {
        std::stringstream buf;
        buf << in.rdbuf();
        if (!in.bad()) text = buf.str();
    }
    std::string problem = text ? Parse(*text, _values) : "the file cannot be read";
    if (problem.empty()) return;
    _values.clear();
    std::string kept = text && Files::WriteText(_path + ".damaged", *text)
                           ? "; a copy is kept as " + _path + ".damaged"
                           : "";
    LogSink::Error("Preferences: '" + _path + "' is damaged (" + problem + "); using defaults" + kept);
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
    Json sections[3] = {Json::Object(), Json::Object(), Json::Object()};
    for (auto& [key, value] : _values) {
        if (auto* i = std::get_if<int>(&value)) sections[0].Set(key, Json::Number(*i));
        if (auto* f = std::get_if<float>(&value)) sections[1].Set(key, Json::Number(*f));
        if (auto* s = std::get_if<std::string>(&value)) sections[2].Set(key, Json::String(*s));
    }
    Json doc = Json::Object();
    for (int i = 0; i < 3; ++i) doc.Set(kSections[i], std::move(sections[i]));
    _saved = Files::WriteText(_path, doc.Dump(2) + "\n");
}
