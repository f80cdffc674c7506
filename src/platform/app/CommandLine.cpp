#include "platform/app/CommandLine.h"

#include <cstdlib>

namespace {
std::vector<CommandLine::Flag>& Table() {
    static std::vector<CommandLine::Flag> flags = {
        {"--headless", "", "no window and no audio device; fixed 1/60 s frames as fast as possible"},
        {"--frames", "N", "stop after N frames"},
        {"--seconds", "S", "stop after S seconds of frame time"},
        {"--seed", "N", "seed of every random draw"},
        {"--data-dir", "DIR", "where preferences, caches and saved pictures go"},
        {"--scene", "N", "start at scene index N instead of 0"},
        {"--content-dir", "DIR", "where the built content is (default: beside the program)"},
        {"--frame-time", "S", "fixed frame time of headless runs (default 1/60)"},
        {"--validate", "", "check every scene, template and animation document, then exit"},
        {"--help", "", "this list"},
    };
    return flags;
}
}  // namespace

void CommandLine::AddFlag(std::string name, std::string value, std::string help) {
    for (auto& f : Table())
        if (f.name == name) return;
    Table().push_back({std::move(name), std::move(value), std::move(help)});
}

const std::vector<CommandLine::Flag>& CommandLine::Flags() {
    return Table();
}

CommandLine& CommandLine::Current() {
    static CommandLine current;
    return current;
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const Flag* flag = nullptr;
        for (auto& f : Table())
            if (f.name == arg) flag = &f;
        if (!flag) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (flag->value.empty()) {
            _values[arg] = "1";
            continue;
        }
        if (hasInline) {
            _values[arg] = inlineValue;
        } else if (i + 1 < argc) {
            _values[arg] = argv[++i];
        } else {
            error = "option '" + arg + "' needs a value (" + flag->value + ")";
            return false;
        }
    }
    return true;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

long CommandLine::GetInt(const std::string& name, long fallback) const {
    auto it = _values.find(name);
    if (it == _values.end()) return fallback;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    return end && *end == '\0' ? v : fallback;
}

double CommandLine::GetFloat(const std::string& name, double fallback) const {
    auto it = _values.find(name);
    if (it == _values.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end && *end == '\0' ? v : fallback;
}

std::string CommandLine::Usage() {
    std::string out = "usage: toyphone [options]\n";
    for (auto& f : Table()) {
        std::string left = "  " + f.name + (f.value.empty() ? "" : " " + f.value);
        if (left.size() < 24) left.resize(24, ' ');
        out += left + " " + f.help + "\n";
    }
    return out;
}
