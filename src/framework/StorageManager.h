#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Files under the storage folder of the app's data, with fallbacks to files shipped with the app.
// Names may come from downloaded data, so every name is checked before it touches the disk: an
// empty name, ".", "..", an absolute path outside the storage folders, control characters or a
// path that would leave its folder are refused (logged, treated as missing).
class StorageManager {
public:
    // Writable: the data folder + "/Storage/".
    static std::string ExternalLocation();
    // Read-only, shipped with the app: the content folder + "/Storage/".
    static std::string InternalLocation();
    // Text resources built into the app, found by path without extension under the content
    // folder's "Resources/".
    static constexpr const char* ResourcesLocation = "Storage/";

    // Creates the folder part of `storageLocation` (a name under the storage folder, or a path
    // inside one of the storage folders).
    static void TouchPath(const std::string& storageLocation);
    // A file at `path` itself (a path inside the storage folders), or under the shipped or the
    // writable storage folder.
    static bool IsFileExist(const std::string& path);
    static bool Write(const std::string& file, const std::string& data);
    static bool Write(const std::string& file, const std::vector<uint8_t>& data);
    // The stored file, else the built-in resource of the same name without extension, else
    // `defaultData`; never fails.
    static std::string ReadNow(const std::string& file, const std::string& defaultData);
    // The stored file's path, else the shipped one's; nothing (and a log line) when neither exists.
    static std::optional<std::string> GetFullPath(const std::string& file);
    // Every file directly inside the storage folder; subfolders stay.
    static void EraseEverything();
    static bool Delete(const std::string& filePath);

private:
    static std::optional<std::string> Under(const std::string& folder, const std::string& name);
    static std::optional<std::string> InsideFolders(const std::string& path);
    static std::optional<std::string> Resource(const std::string& file);
};
