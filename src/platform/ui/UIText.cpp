#include "platform/ui/UIText.h"

#include <algorithm>

#include "platform/core/ClassDB.h"
#include "platform/ui/RectTransform.h"

namespace {
// A rounded font is about 0.55 em wide per character on average.
Vector2 EstimateText(const std::string&, const std::string& text, int size, float wrapWidth,
                     float lineSpacing) {
    float charW = 0.55f * static_cast<float>(size), lineH = 1.2f * static_cast<float>(size) * lineSpacing;
    int lines = 1, col = 0, widest = 0;
    int perLine = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth / charW)) : 1 << 30;
    for (unsigned char ch : text) {
        if ((ch & 0xC0) == 0x80) continue;  // continuation bytes of a UTF-8 character
        if (ch == '\n' || col == perLine) {
            widest = std::max(widest, col);
            ++lines;
            col = 0;
            if (ch == '\n') continue;
        }
        ++col;
    }
    widest = std::max(widest, col);
    return {widest * charW, lines * lineH};
}

UIText::Measurer& CurrentMeasurer() {
    static UIText::Measurer m = EstimateText;
    return m;
}
}  // namespace

void UIText::SetMeasurer(Measurer m) {
    CurrentMeasurer() = m ? std::move(m) : Measurer(EstimateText);
}

void UIText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    UILayout::SetDirty();
}

Vector2 UIText::Measure(int size, float wrapWidth) const {
    return CurrentMeasurer()(font, _text, size, wrapWidth, lineSpacing);
}

int UIText::EffectiveFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    RectTransform* rt = GetRectTransform();
    if (!rt) return fontSize;
    Rect r = rt->GetRect();
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    // The largest size that fits, by halving: sizes that fit form a prefix of the range.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        Vector2 m = Measure(mid, r.width);
        if (m.x <= r.width + 0.5f && m.y <= r.height + 0.5f)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

float UIText::PreferredSize(int axis) const {
    if (axis == 0) return Measure(fontSize).x;
    RectTransform* rt = GetRectTransform();
    return Measure(fontSize, rt ? rt->GetRect().width : 0).y;
}

void UIText::Reflect(ClassBuilder<UIText>& t) {
    t.Base<Graphic>()
        .Property("text", &UIText::SetText)
        .Field("font", &UIText::font)
        .Field("fontSize", &UIText::fontSize)
        .Field("alignment", &UIText::alignment)
        .Field("resizeTextForBestFit", &UIText::resizeTextForBestFit)
        .Field("resizeTextMinSize", &UIText::resizeTextMinSize)
        .Field("resizeTextMaxSize", &UIText::resizeTextMaxSize)
        .Field("lineSpacing", &UIText::lineSpacing)
        .Method("SetText", &UIText::SetText);
}
REGISTER_COMPONENT_AS(UIText, "Text")
