#pragma once
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

class Texture;

enum class TextAlignment { Left, Center, Right };
ENUM_NAMES(TextAlignment, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
           {"Right", TextAlignment::Right})

// How a piece of text is laid out: font (see Font.h), size in pixels, the width it wraps at in
// pixels (0: only at line breaks), how lines align to each other, and the line spacing.
struct TextStyle {
    std::string font;
    int pixelSize = 32;
    int wrapWidth = 0;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.f;
    bool operator==(const TextStyle&) const = default;
};

// Text rendered once into a white-on-clear texture, to be tinted by whoever draws it (world
// TextRenderers, the UI toolkit's labels). Entries not used for a while are dropped, oldest
// first; a texture someone still holds stays valid, so keep the TextImage you draw with.
struct TextImage {
    std::shared_ptr<Texture> texture;  // null for empty text
    int width = 0, height = 0;         // pixels
    int lineHeight = 0;                // pixels from one baseline to the next
    int lines = 0;
};

class TextCache {
public:
    static TextImage Get(const std::string& text, const TextStyle& style);
    // The size the text takes without rendering it, in pixels.
    static Vector2 Measure(const std::string& text, const TextStyle& style);
    // The shape the UI toolkit's label measurer takes (sizes in canvas units = pixels).
    static Vector2 MeasureLabel(const std::string& font, const std::string& text, int size, float wrapWidth,
                                float lineSpacing);
    static size_t Count();
    static void Clear();
    static constexpr size_t Capacity = 512;
};
