#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Plain file access for the services that keep data on disk (preferences, storage, caches).
// Failures are logged with the path and the reason and reported through the result; nothing
// throws. Writes are atomic: a reader sees the old file or the new one, never half of either,
// which matters because the app can be killed at any moment on a phone.
class Files {
public:
    static bool Exists(const std::string& path);  // a regular file
    static bool IsDirectory(const std::string& path);
    static bool CreateDirectories(const std::string& path);

    static std::optional<std::string> ReadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
    // Creates missing parent folders; temp file beside the target, fsync, rename, fsync folder.
    static bool WriteText(const std::string& path, std::string_view text);
    static bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    static bool Copy(const std::string& from, const std::string& to);

    static bool Delete(const std::string& path);  // true when a file was removed
    // Names of the regular files directly inside `folder`, sorted; subfolders are left out.
    static std::vector<std::string> ListFiles(const std::string& folder);

    // `folder` + "/" + `relative`, or nothing when `relative` is not a plain relative path
    // (absolute, empty segments, ".", "..", separators other than "/", control characters) or
    // when the result, after following symbolic links, would lie outside `folder`. Names that
    // come from downloaded data go through here before they touch the disk.
    static std::optional<std::string> SafeJoin(const std::string& folder, const std::string& relative);
};
