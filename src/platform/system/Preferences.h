#pragma once
#include <map>
#include <string>
#include <variant>

// Stored preferences: a small typed key-value store that survives restarts, as phones offer it.
// Every set is written through at once (atomically), so a killed app loses nothing. A key holds
// one type; reading it as another type gives the default, and setting it as another replaces it.
//
// Settings are never lost wholesale. One bad value (wrong type, out of range) costs only that
// key; sections this version does not know are kept and written back. A file that does not parse
// reads as "no preferences": one log line names the file and the fault, a copy is kept beside it
// as "<file>.damaged", and the file stays as it was until the next set writes a good one. A file
// that exists but cannot be read (permissions, a folder in its place) is never overwritten: the
// run goes on with defaults in memory. Temporary files left by a killed save are removed on load.
class Preferences {
public:
    // Main-thread use only. The app's store lives at Paths::Data("prefs.json").
    static Preferences& Shared();
    explicit Preferences(std::string path);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Forgets what is in memory and reads the file again (restarts, tests, a new data folder).
    void Reload();
    const std::string& Path() const { return _path; }
    // False after a write failed; the values stay in memory and the next set tries again.
    bool LastSaveSucceeded() const { return _saved; }

private:
    using Value = std::variant<int, float, std::string>;
    void Save();
    void RemoveStaleTemporaries() const;

    std::string _path;
    std::map<std::string, Value> _values;
    std::map<std::string, std::string> _unknownSections;  // name to its JSON text, kept as found
    bool _saved = true;
    bool _unreadable = false;  // the file is there but could not be read: leave it alone
};
