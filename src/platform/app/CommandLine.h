#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// The program's flags: the core ones, and each module's, added before parsing.
//
// Every value is checked while parsing, so a typo stops the program at once instead of running
// it for ever on a default. A flag with no check of its own gets one from its placeholder: "N" is
// a whole number from 0 up, "S" a finite number of seconds above 0.
class CommandLine {
public:
    // Why `value` will not do (one line, naming the flag), or "" when it is fine.
    using Check = std::function<std::string(const std::string& flag, const std::string& value)>;
    struct Flag {
        std::string name;   // "--frames"
        std::string value;  // "" for switches, else a placeholder such as "N"
        std::string help;
        Check check;
    };
    static void AddFlag(std::string name, std::string value, std::string help, Check check = nullptr);
    static const std::vector<Flag>& Flags();

    static Check Integer(long min, long max);
    static Check Number(double min, double max, bool minExcluded = false);

    // False (with one line saying why in `error`) for an unknown flag, a missing value (a flag
    // is never taken as one) or a value its check refuses.
    bool Parse(int argc, char** argv, std::string& error);
    bool Has(const std::string& name) const { return _values.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    long GetInt(const std::string& name, long fallback) const;
    double GetFloat(const std::string& name, double fallback) const;
    void Set(const std::string& name, const std::string& value) { _values[name] = value; }
    static std::string Usage();

    static CommandLine& Current();  // what the running program was started with

private:
    std::map<std::string, std::string> _values;
};
