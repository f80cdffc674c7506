#pragma once
#include <string>

#include "platform/render/Renderer2D.h"
#include "platform/render/TextCache.h"

// Where the text block sits around its object's position.
enum class TextAnchor2D {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
ENUM_NAMES(TextAnchor2D, {"UpperLeft", TextAnchor2D::UpperLeft}, {"UpperCenter", TextAnchor2D::UpperCenter},
           {"UpperRight", TextAnchor2D::UpperRight}, {"MiddleLeft", TextAnchor2D::MiddleLeft},
           {"MiddleCenter", TextAnchor2D::MiddleCenter}, {"MiddleRight", TextAnchor2D::MiddleRight},
           {"LowerLeft", TextAnchor2D::LowerLeft}, {"LowerCenter", TextAnchor2D::LowerCenter},
           {"LowerRight", TextAnchor2D::LowerRight})

// Text in the world, as a sprite would be: fontSize is its line height in pixels at 100 pixels
// per unit (48 = 0.48 units tall), so it sits with the art at the design resolution. It is
// rasterised at the size it covers on screen, so it stays sharp when scaled or zoomed.
//
//   { "type": "TextRenderer", "text": "Hello!", "fontSize": 64, "color": "#3B2A4A",
//     "alignment": "Center", "anchor": "MiddleCenter", "maxWidth": 4 }
class TextRenderer : public Renderer2D {
public:
    std::string text;
    std::string font;  // see Font.h; "" is Comfortaa Bold
    float fontSize = 48;
    Color color = Color::Hex(0x3B2A4A);
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor2D anchor = TextAnchor2D::MiddleCenter;
    float maxWidth = 0;  // world units; 0: no wrapping
    float lineSpacing = 1;

    // Local rectangle of the text block at its nominal size.
    Rect LocalRect() const;
    Bounds GetBounds() const override;
    void Render() override;

    static void Reflect(ClassBuilder<TextRenderer>& t);

private:
    TextStyle StyleAt(int pixelSize) const;
    Rect PlaceBlock(Vector2 size) const;
    // Held while drawn: the cache may drop its entry, the batch still needs the texture.
    TextImage _image;
};
