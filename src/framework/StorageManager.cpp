/*
 * Maps names to paths under a writable and a shipped storage folder and does the file work on the
 * result. Under joins a checked name to a folder, and InsideFolders accepts an absolute path only
 * beneath one of the two. Writes go to the writable folder. GetFullPath and ReadNow look there
 * first, then fall back to the shipped folder and to a built-in text resource respectively. A
 * refused name comes back from Under as nullopt, which callers turn into their own failure result.
 */
#include "framework/StorageManager.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace {
// Stops at one character so that "/" does not become an empty string; "/data/Storage/" becomes
// "/data/Storage".
std::string WithoutTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

std::string StorageManager::ExternalLocation() {
    return Paths::DataDir() + "/Storage/";
}
std::string StorageManager::InternalLocation() {
    return Paths::ContentDir() + "/Storage/";
}

std::optional<std::string> StorageManager::Under(const std::string& folder, const std::string& name) {
    return Files::SafeJoin(WithoutTrailingSlash(folder), name);
}

// An absolute path counts only inside the storage folders: on a phone "the path itself" never
// means a file elsewhere, and a desktop must not be made to touch one.
std::optional<std::string> StorageManager::InsideFolders(const std::string& path) {
    if (path.empty() || path[0] != '/') return std::nullopt;
    for (const std::string& folder : {ExternalLocation(), InternalLocation()}) {
        // The folder ends in a slash, so "/data/Storage2/a" does not match "/data/Storage/". The
        // remainder goes through Under, because a matching prefix alone would let a later ".."
        // lead out again.
        if (path.rfind(folder, 0) != 0) continue;
        if (auto p = Under(folder, path.substr(folder.size()))) return p;
    }
    return std::nullopt;
}

void StorageManager::TouchPath(const std::string& storageLocation) {
    std::optional<std::string> p = InsideFolders(storageLocation);
    if (!p) p = Under(ExternalLocation(), storageLocation);
    if (!p) return;  // Files::SafeJoin has said why
    size_t slash = p->find_last_of('/');
    // For "a/b.txt" this creates the subfolder "a"; for plain "b.txt" it creates the storage
    // folder itself.
    if (slash != std::string::npos) Files::CreateDirectories(p->substr(0, slash));
}

bool StorageManager::IsFileExist(const std::string& path) {
    if (auto p = InsideFolders(path)) return Files::Exists(*p);
    auto internal = Under(InternalLocation(), path);
    auto external = Under(ExternalLocation(), path);
    return (internal && Files::Exists(*internal)) || (external && Files::Exists(*external));
}

bool StorageManager::Write(const std::string& file, const std::string& data) {
    auto p = Under(ExternalLocation(), file);
    if (!p) return false;
    if (!Files::WriteText(*p, data)) {
        LogSink::Error("StorageManager: could not write " + *p);
        return false;
    }
    return true;
}

bool StorageManager::Write(const std::string& file, const std::vector<uint8_t>& data) {
    auto p = Under(ExternalLocation(), file);
    if (!p) return false;
    if (!Files::WriteBytes(*p, data)) {
        LogSink::Error("StorageManager: could not write " + *p);
        return false;
    }
    return true;
}

std::optional<std::string> StorageManager::Resource(const std::string& file) {
    std::string stem = file;
    size_t dot = stem.find_last_of('.');
    // Cuts the extension only when the last dot is in the file name: "a/one.json" becomes "a/one",
    // while "a.b/one" stays whole because a slash follows the dot.
    if (dot != std::string::npos && stem.find('/', dot) == std::string::npos) stem.resize(dot);
    auto base = Under(Paths::Content("Resources"), ResourcesLocation + stem);
    if (!base) return std::nullopt;
    fs::path folder = fs::path(*base).parent_path();
    std::string name = fs::path(*base).filename().string();
    // Compares names without extension, so a request for "one.json" is also met by "one.txt". The
    // first match in the listing is used.
    for (const std::string& candidate : Files::ListFiles(folder.string()))
        if (fs::path(candidate).stem().string() == name)
            return Files::ReadText((folder / candidate).string());
    return std::nullopt;
}

std::string StorageManager::ReadNow(const std::string& file, const std::string& defaultData) {
    auto external = Under(ExternalLocation(), file);
    if (!external) return defaultData;
    if (Files::Exists(*external)) {
        if (auto text = Files::ReadText(*external)) return *text;
        // A stored file that exists but cannot be read gives the default; it does not fall through
        // to the built-in resource.
        LogSink::Error("StorageManager: could not read " + *external);
        return defaultData;
    }
    if (auto text = Resource(file)) return *text;
    return defaultData;
}

std::optional<std::string> StorageManager::GetFullPath(const std::string& file) {
    auto external = Under(ExternalLocation(), file);
    auto internal = Under(InternalLocation(), file);
    if (!external || !internal) return std::nullopt;
    if (Files::Exists(*external)) return external;
    if (Files::Exists(*internal)) return internal;
    LogSink::Info(*internal + " Doesn't exist");
    return std::nullopt;
}

void StorageManager::EraseEverything() {
    std::string folder = WithoutTrailingSlash(ExternalLocation());
    if (!Files::IsDirectory(folder)) return;
    for (const std::string& name : Files::ListFiles(folder)) Files::Delete(folder + "/" + name);
}

// True only when the file existed and was removed; a missing file gives false without a delete
// being tried.
bool StorageManager::Delete(const std::string& filePath) {
    if (auto p = InsideFolders(filePath)) return Files::Exists(*p) && Files::Delete(*p);
    auto external = Under(ExternalLocation(), filePath);
    if (!external) return false;
    return Files::Exists(*external) && Files::Delete(*external);
}
