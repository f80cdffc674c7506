/*
 * Keeps one table of flags that drives parsing, value checks and the help text. Parse looks up
 * each argument, runs the flag's check and stores the value as text; GetInt and GetFloat convert
 * it when asked. Module flags have to be added before Parse, which refuses names it does not find
 * in the table.
 */
#include "platform/app/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
std::string NotEmpty(const std::string& flag, const std::string& value) {
    return value.empty() ? flag + " wants a value, not an empty one" : "";
}

// A local static is built on first use, so the table is ready whoever asks first.
std::vector<CommandLine::Flag>& Table() {
    static std::vector<CommandLine::Flag> flags = {
        {"--headless", "", "no window and no audio device; fixed 1/60 s frames as fast as possible"},
        {"--frames", "N", "stop after N frames", CommandLine::Integer(0, INT_MAX)},
        {"--seconds", "S", "stop after S seconds of frame time", CommandLine::Number(0, 1e7)},
        {"--seed", "N", "seed of every random draw", CommandLine::Integer(LONG_MIN, LONG_MAX)},
        {"--data-dir", "DIR", "where preferences, caches and saved pictures go", NotEmpty},
        {"--scene", "N", "start at scene index N instead of 0", CommandLine::Integer(0, 100000)},
        {"--content-dir", "DIR", "where the built content is (default: beside the program)", NotEmpty},
        // Below a microsecond, a run of any length never gets anywhere in game time.
        {"--frame-time", "S", "fixed frame time of headless runs (default 1/60)",
         CommandLine::Number(1e-6, 1)},
        {"--log-time", "", "start each log line with the game time in seconds"},
        {"--frame-stats", "", "log, per scene, the frames drawn, their rate and what a frame costs"},
        {"--validate", "", "check every scene, template and animation document, then exit"},
        {"--help", "", "this list"},
    };
    return flags;
}

// Short form for messages: 1e7 reads "1e+07" and 0 reads "0".
std::string Describe(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

CommandLine::Check CommandLine::Integer(long min, long max) {
    return [min, max](const std::string& flag, const std::string& value) -> std::string {
        // strtol sets errno on overflow but never clears it, so an old error would make a good
        // value fail.
        errno = 0;
        char* end = nullptr;
        long v = std::strtol(value.c_str(), &end, 10);
        // The whole text must be the number: "12x" stops at the x. Empty text and leading blanks
        // are tested apart, because strtol alone would let them through.
        bool whole = !value.empty() && end && *end == '\0' && errno != ERANGE &&
                     !std::isspace((unsigned char)value[0]);
        if (whole && v >= min && v <= max) return "";
        // With no lower bound, as for --seed, the range is left out of the message.
        std::string range =
            min == LONG_MIN ? "" : " from " + std::to_string(min) + " to " + std::to_string(max);
        return flag + " wants a whole number" + range + ", not '" + value + "'";
    };
}

CommandLine::Check CommandLine::Number(double min, double max, bool minExcluded) {
    return [=](const std::string& flag, const std::string& value) -> std::string {
        char* end = nullptr;
        double v = std::strtod(value.c_str(), &end);
        // strtod also reads "inf" and "nan", and turns 1e999 into infinity; isfinite refuses them.
        bool number = !value.empty() && end && *end == '\0' && std::isfinite(v) &&
                      !std::isspace((unsigned char)value[0]);
        if (number && (minExcluded ? v > min : v >= min) && v <= max) return "";
        return flag + " wants a number " + (minExcluded ? "above " : "from ") + Describe(min) + " to " +
               Describe(max) + ", not '" + value + "'";
    };
}

// The first flag of a name wins and a later one is dropped without a message. Growing the table
// can move its entries, so pointers into it must not be kept across this call.
void CommandLine::AddFlag(std::string name, std::string value, std::string help, Check check) {
    for (auto& f : Table())
        if (f.name == name) return;
    if (!check && value == "N") check = Integer(0, INT_MAX);
    if (!check && value == "S") check = Number(0, 1e7, true);
    Table().push_back({std::move(name), std::move(value), std::move(help), std::move(check)});
}

const std::vector<CommandLine::Flag>& CommandLine::Flags() {
    return Table();
}

CommandLine& CommandLine::Current() {
    static CommandLine current;
    return current;
}

// On failure, values stored from earlier arguments remain. A repeated flag keeps its last value.
bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        // Splits at the first '=' only, so --data-dir=a=b gives the value "a=b".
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
            if (hasInline) {
                error = "option '" + arg + "' takes no value";
                return false;
            }
            // A switch needs some stored value for Has to find it.
            _values[arg] = "1";
            continue;
        }
        std::string value;
        if (hasInline) {
            value = inlineValue;
        } else if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
            // Steps past the value so that the loop does not read it as a flag. A single dash is
            // allowed, so --seed -5 works; a value that begins with two dashes has to be written
            // with '='.
            value = argv[++i];
        } else {
            error = "option '" + arg + "' needs a value (" + flag->value + ")";
            return false;
        }
        if (flag->check) {
            error = flag->check(arg, value);
            if (!error.empty()) return false;
        }
        _values[arg] = value;
    }
    error.clear();
    return true;
}

std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

// Parse has checked values against their flags, but Set checks nothing: text such as "12x" gives
// the fallback here.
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
        // Pads short entries so the help texts line up: "  --frames N" grows from 12 to 24
        // characters. Longer entries push their help to the right.
        if (left.size() < 24) left.resize(24, ' ');
        out += left + " " + f.help + "\n";
    }
    return out;
}
