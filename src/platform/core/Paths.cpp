/*
 * Builds file paths by joining names onto a content folder and a data folder, both replaceable at
 * run time. The data folder is chosen and created on first request, and setting another one
 * re-arms that creation.
 */
#include "platform/core/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace {
std::string gContent = "content";
std::string gData;
bool gDataReady = false;

// An empty variable counts as unset; with neither usable, the folder is relative to the working
// directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/toyphone";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/toyphone";
    return "toyphone-data";
}
}  // namespace

const std::string& Paths::ContentDir() {
    return gContent;
}

const std::string& Paths::DataDir() {
    if (gData.empty()) gData = DefaultDataDir();
    if (!gDataReady) {
        std::error_code ec;
        std::filesystem::create_directories(gData, ec);
        gDataReady = true;
    }
    return gData;
}

void Paths::SetContentDir(std::string dir) {
    gContent = std::move(dir);
}

void Paths::SetDataDir(std::string dir) {
    gData = std::move(dir);
    gDataReady = false;
}

std::string Paths::Content(const std::string& relative) {
    return ContentDir() + "/" + relative;
}
std::string Paths::Data(const std::string& relative) {
    return DataDir() + "/" + relative;
}

bool Paths::IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // Unsigned, so bytes from 0x80 up, as in UTF-8 names, do not turn negative and fail the
    // control character test.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}
