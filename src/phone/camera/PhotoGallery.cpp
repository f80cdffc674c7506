/*
 * Finds the pictures folder, reduces album and file names to single path segments and writes PNG
 * files there. PicturesFolder goes through its sources again on each call, so an override takes
 * effect at once. CheckPermission and SaveImage build the album folder in the same way, so the
 * folder checked is the folder written to. PictureNamer only remembers the names it has given out
 * itself and does not look at the disk.
 */
#include "phone/camera/PhotoGallery.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace {
std::string& RootOverride() {
    static std::string folder;
    return folder;
}

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

// The user-dirs file's XDG_PICTURES_DIR="$HOME/Something", the way xdg-user-dir reads it.
std::string FromUserDirsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config ? std::string(config) : Home() + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With HOME=/home/u, the value $HOME/Pics becomes /home/u/Pics; the 5 is the length of
        // "$HOME".
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        // A value that is not an absolute path is passed over and the search goes on with the
        // following lines.
        if (!value.empty() && value.front() == '/') return value;
    }
    return "";
}
}  // namespace

std::string PhotoGallery::PicturesFolder() {
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') return env;
    if (std::string dir = FromUserDirsFile(); !dir.empty()) return dir;
    return Home() + "/Pictures";
}

void PhotoGallery::SetRootOverride(std::string folder) {
    RootOverride() = std::move(folder);
}

std::string PhotoGallery::SafeName(const std::string& text, size_t maxBytes) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') continue;
        // Dots and spaces are dropped only while nothing has been kept yet, so "../a.b" becomes
        // "a.b".
        if (out.empty() && (c == '.' || c == ' ')) continue;
        out.push_back(static_cast<char>(c));
    }
    if (out.size() > maxBytes) {
        size_t cut = maxBytes;
        // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte to be dropped is one,
        // its character began earlier, so the cut moves back to that start: "abc" plus a two-byte
        // character, limited to 4 bytes, is cut to "abc".
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a character
        out.resize(cut);
    }
    return out.empty() ? "picture" : out;
}

PhotoGallery::Permission PhotoGallery::CheckPermission(const std::string& album) {
    const std::string folder = PicturesFolder() + "/" + SafeName(album);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The error code only keeps create_directories from throwing; the verdict comes from this
    // test. Making a file in a folder takes both write and search permission, hence both flags.
    if (!fs::is_directory(folder) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
        LogSink::Warning("Gallery: cannot write pictures into " + folder);
        return Permission::Denied;
    }
    return Permission::Granted;
}

void PhotoGallery::SaveImage(const Image& picture, const std::string& album, const std::string& fileName,
                             const Done& done) {
    const std::string path = PicturesFolder() + "/" + SafeName(album) + "/" + SafeName(fileName) + ".png";
    // An empty picture goes straight to the failure path without being encoded, and the callback
    // gets an empty path.
    bool ok = !picture.Empty();
    if (ok) ok = Files::WriteBytes(path, picture.EncodePng());  // logs the path and the reason
    if (!ok) LogSink::Error("Gallery: the picture was not saved as " + path);
    if (done) done(ok, ok ? path : std::string());
}

std::string PictureNamer::Next(const std::string& base, const std::string& stamp) {
    const std::string name = base + stamp;
    std::string candidate = name;
    // The plain name counts as the first, so numbering starts at 2: a third picture in the same
    // second finds the name and "-2" taken and gets "-3".
    for (int n = 2; _used.count(candidate); ++n) candidate = name + "-" + std::to_string(n);
    _used.insert(candidate);
    return candidate;
}

std::string PictureNamer::StampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
