/*
 * Turns a font name and pixel size into an open SDL_ttf font. Get starts SDL_ttf on first need,
 * has Resolve find the file, then opens it or returns the cached handle. Failures are cached and
 * logged once, so text drawn each frame does not flood the log.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace {
std::map<std::pair<std::string, int>, TTF_Font*>& Open() {
    static std::map<std::pair<std::string, int>, TTF_Font*> open;
    return open;
}
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

std::string Find(const std::string& relative) {
    namespace fs = std::filesystem;
    // With an error code, exists reports a failure as false instead of throwing.
    std::error_code ec;
    if (!relative.empty() && relative[0] == '/') return fs::exists(relative, ec) ? relative : "";
    if (std::string c = Paths::Content(relative); fs::exists(c, ec)) return c;
    std::string system = Font::SystemFolder + fs::path(relative).filename().string();
    return fs::exists(system, ec) ? system : "";
}
}  // namespace

std::string Font::Resolve(const std::string& name) {
    std::string relative = name.empty() ? DefaultName : name;
    if (relative.find('/') == std::string::npos && relative.find('.') == std::string::npos)
        relative = "fonts/" + relative + ".ttf";
    std::string file = Find(relative);
    if (file.empty() && !name.empty()) {
        // insert().second is true only the first time a name is added, which limits the warning to
        // one.
        if (Warned().insert(name).second)
            LogSink::Warning("font '" + name + "' not found; using " + DefaultName);
        file = Find(DefaultName);
    }
    return file;
}

TTF_Font* Font::Get(const std::string& name, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (Warned().insert("<ttf>").second)
            LogSink::Error(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
        return nullptr;
    }
    const std::string file = Resolve(name);
    // Keyed by the resolved file, so "" and "Comfortaa-Bold" share one handle at the same size.
    auto key = std::make_pair(file, pixelSize);
    auto& open = Open();
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && Warned().insert(file).second)
        LogSink::Error("text: cannot open font '" + (file.empty() ? std::string(DefaultName) : file) + "'" +
                       (file.empty() ? "" : std::string(": ") + TTF_GetError()));
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A null is stored too: a font that failed is not tried again until CloseAll.
    open[key] = font;
    return font;
}

// Pointers handed out by Get are dangling after this, so callers must ask again.
void Font::CloseAll() {
    for (auto& [key, font] : Open())
        if (font) TTF_CloseFont(font);
    Open().clear();
}
