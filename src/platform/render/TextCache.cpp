/*
 * Lays out text with SDL_ttf, paints it into a white image whose alpha holds the glyphs, and
 * caches the result by text and style. Get looks up the key and, on a miss, evicts if the cache is
 * full, renders and stores. Measure runs the same layout without painting or touching the cache,
 * so its sizes agree with the rendered image. A counter raised on each Get that reaches the cache
 * orders entries by last use.
 */
#include "platform/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/core/Image.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

namespace {
struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int width = 0, height = 0, advance = 0;
};

// Zero stands both for an empty line and for a line SDL_ttf cannot measure.
int Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Splits at newlines, then wraps each paragraph if wrapWidth is positive. Wrapping reads word by
// word, so runs of spaces shrink to one and leading spaces vanish; unwrapped lines keep them.
Layout LayOut(TTF_Font* font, const std::string& text, const TextStyle& style) {
    Layout out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    auto push = [&](std::string line) {
        out.widths.push_back(Width(font, line));
        out.lines.push_back(std::move(line));
    };
    while (std::getline(paragraphs, paragraph)) {
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (style.wrapWidth <= 0) {
            push(paragraph);
            continue;
        }
        // Greedy word wrap; a single word wider than the line overflows rather than breaks.
        std::string line, word;
        std::istringstream words(paragraph);
        bool any = false;
        while (words >> word) {
            any = true;
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && Width(font, candidate) > style.wrapWidth) {
                push(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
        }
        // A paragraph without words still takes up a line, so blank lines survive wrapping.
        if (any)
            push(line);
        else
            push("");
    }
    // getline reports nothing after a final newline, so "a\n" would count as one line; this adds
    // the empty second one.
    if (!text.empty() && text.back() == '\n') push("");
    const int fontHeight = TTF_FontHeight(font);
    out.advance = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    for (int w : out.widths) out.width = std::max(out.width, w);
    // The last line needs just the font's height, not a full advance: three lines with height 18
    // and advance 30 take 18 + 2 * 30 = 78.
    out.height = out.lines.empty() ? 0 : fontHeight + (static_cast<int>(out.lines.size()) - 1) * out.advance;
    return out;
}

TextImage Render(const std::string& text, const TextStyle& style) {
    TextImage result;
    TTF_Font* font = Font::Get(style.font, style.pixelSize);
    if (!font || text.empty()) return result;
    Layout layout = LayOut(font, text, style);
    result.lineHeight = layout.advance;
    result.lines = static_cast<int>(layout.lines.size());
    // Text of nothing but newlines stops here, with its line count and line height set but no
    // texture.
    if (layout.width <= 0 || layout.height <= 0) return result;
    Image image(layout.width, layout.height, 0xFFFFFF00u);  // white, clear: the drawer tints it
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), white);
        if (!glyphs) continue;
        // In RGBA32 the bytes lie in memory as R, G, B, A on any platform, which is why alpha is
        // read at offset 3 below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        int x0 = 0;
        if (style.alignment == TextAlignment::Center)
            x0 = (layout.width - layout.widths[i]) / 2;
        else if (style.alignment == TextAlignment::Right)
            x0 = layout.width - layout.widths[i];
        const int top = static_cast<int>(i) * layout.advance;
        SDL_LockSurface(rgba);
        for (int row = 0; row < rgba->h; ++row) {
            // In an image 78 pixels high, the top row of the first line lands on y = 77.
            const int y = layout.height - 1 - (top + row);  // images keep row 0 at the bottom
            if (y < 0 || y >= layout.height) continue;
            const auto* src =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
            for (int col = 0; col < rgba->w; ++col) {
                const int x = x0 + col;
                if (x < 0 || x >= layout.width) continue;
                uint8_t* dst = image.At(x, y);
                // Tight line spacing can make lines overlap; keeping the larger alpha stops the
                // lower line's clear pixels from wiping out the one above.
                dst[3] = std::max(dst[3], src[col * 4 + 3]);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    result.width = layout.width;
    result.height = layout.height;
    result.texture = Texture::FromImage(std::move(image), "text: " + text.substr(0, 32));
    return result;
}

struct Entry {
    TextImage image;
    uint64_t lastUse = 0;
};
std::unordered_map<std::string, Entry>& Entries() {
    static std::unordered_map<std::string, Entry> entries;
    return entries;
}
uint64_t gTick = 0;

// The text comes last, so a separator character inside it cannot be taken for the end of another
// field.
std::string Key(const std::string& text, const TextStyle& s) {
    return s.font + '\x1f' + std::to_string(s.pixelSize) + '\x1f' + std::to_string(s.wrapWidth) + '\x1f' +
           std::to_string(static_cast<int>(s.alignment)) + '\x1f' + std::to_string(s.lineSpacing) + '\x1f' +
           text;
}

// Drops the least recently used quarter, 100 out of 400, so that a full cache does not have to
// sort on each new text.
void Evict() {
    auto& entries = Entries();
    std::vector<std::pair<uint64_t, const std::string*>> ages;
    for (auto& [k, e] : entries) ages.push_back({e.lastUse, &k});
    std::sort(ages.begin(), ages.end());
    std::vector<std::string> drop;
    // Copies the keys, because the pointers lead into the map and would dangle once their entries
    // are erased.
    for (size_t i = 0; i < ages.size() / 4; ++i) drop.push_back(*ages[i].second);
    for (auto& k : drop) entries.erase(k);
}
}  // namespace

TextImage TextCache::Get(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    auto& entries = Entries();
    const std::string key = Key(text, style);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUse = ++gTick;
        return it->second.image;
    }
    if (entries.size() >= Capacity) Evict();
    TextImage image = Render(text, style);
    // An empty result is stored like any other, so the same text is not rendered again until its
    // entry is dropped.
    entries[key] = {image, ++gTick};
    return image;
}

Vector2 TextCache::Measure(const std::string& text, const TextStyle& style) {
    TTF_Font* font = Font::Get(style.font, style.pixelSize);
    if (!font || text.empty()) return {0.f, 0.f};
    Layout layout = LayOut(font, text, style);
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

Vector2 TextCache::MeasureLabel(const std::string& font, const std::string& text, int size, float wrapWidth,
                                float lineSpacing) {
    TextStyle style;
    style.font = font;
    style.pixelSize = size;
    // Rounding up turns 120.2 into 121, and keeps a width such as 0.4 from becoming 0, which would
    // switch wrapping off.
    style.wrapWidth = wrapWidth > 0 ? static_cast<int>(std::ceil(wrapWidth)) : 0;
    style.lineSpacing = lineSpacing;
    return Measure(text, style);
}

size_t TextCache::Count() {
    return Entries().size();
}
void TextCache::Clear() {
    Entries().clear();
}
