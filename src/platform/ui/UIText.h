#pragma once
#include <functional>
#include <string>

#include "platform/render/TextCache.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UILayout.h"

// A UI text label (content names it "Text"). With best fit on, the font size shrinks (down to
// resizeTextMinSize) until the text fits its rectangle.
class UIText : public Graphic, public ILayoutElement {
public:
    std::string font;  // a font the renderer knows by name; empty for the default one
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // The size of the text at `size` points, in canvas units, wrapped to `wrapWidth` (<= 0: no wrap).
    Vector2 Measure(int size, float wrapWidth = 0) const;
    // The font size the label is drawn at (the best fit, if on).
    int EffectiveFontSize() const;

    float PreferredSize(int axis) const override;
    void Draw(UIDrawContext& ctx, Color tint) override;

    // How text is measured: the font's metrics (the text cache) unless replaced.
    using Measurer = std::function<Vector2(const std::string& font, const std::string& text, int size,
                                           float wrapWidth, float lineSpacing)>;
    static void SetMeasurer(Measurer m);

    static void Reflect(ClassBuilder<UIText>& t);

private:
    std::string _text;
    // Held while drawn: the cache may drop its entry, the batch still needs the texture.
    TextImage _image;
};
