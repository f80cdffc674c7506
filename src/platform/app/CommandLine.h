#pragma once
#include <map>
#include <string>
#include <vector>

// The program's flags: the core ones, and each module's, added before parsing.
class CommandLine {
public:
    struct Flag {
        std::string name;   // "--frames"
        std::string value;  // "" for switches, else a placeholder such as "N"
        std::string help;
    };
    static void AddFlag(std::string name, std::string value, std::string help);
    static const std::vector<Flag>& Flags();

    // False (with the reason in `error`) for an unknown flag or a missing value.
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
