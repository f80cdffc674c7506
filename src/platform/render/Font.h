#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

// Fonts by name through SDL2_ttf, opened once per size. The game's font is the rounded
// Comfortaa Bold. A name is "" (that default), a bare name ("Comfortaa-Regular": fonts/<name>.ttf)
// or a path under the content folder ("fonts/Comfortaa-Bold.ttf"); fonts not shipped in the
// content folder are looked for among the system's Comfortaa fonts. An unknown font is logged
// once and the default is used.
class Font {
public:
    static constexpr const char* DefaultName = "fonts/Comfortaa-Bold.ttf";
    static constexpr const char* SystemFolder = "/usr/share/fonts/truetype/comfortaa/";

    // The file a name resolves to ("" when none exists).
    static std::string Resolve(const std::string& name);
    // Sizes are pixels of line height (points at 72 dpi); null when no font can be opened.
    static TTF_Font* Get(const std::string& name, int pixelSize);
    static void CloseAll();
};
