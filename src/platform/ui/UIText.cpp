/*
 * Draws a label as one textured quad and reports its size to the layout. Draw picks the font size,
 * asks TextCache for an image rasterised in screen pixels, then scales it back to local units and
 * places it by the anchor. Best fit and preferred sizes go through Measure instead, which works in
 * canvas units and uses the replaceable measurer.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ClassDB.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

namespace {
UIText::Measurer& CurrentMeasurer() {
    static UIText::Measurer m = TextCache::MeasureLabel;
    return m;
}

TextAlignment LineAlignment(TextAnchor a) {
    // Anchors run in rows of three, so the remainder is the column: MiddleRight is 5, and 5 % 3 =
    // 2 gives Right.
    int column = static_cast<int>(a) % 3;
    return column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
}
}  // namespace

void UIText::SetMeasurer(Measurer m) {
    CurrentMeasurer() = m ? std::move(m) : Measurer(TextCache::MeasureLabel);
}

void UIText::Draw(UIDrawContext& ctx, Color tint) {
    RectTransform* rt = GetRectTransform();
    Color c = color * tint;
    if (!rt || _text.empty() || c.a <= 0) return;
    // Rasterised at the pixels it covers on the screen, so it is sharp at any scale.
    float ownScale = ctx.rootScale != 0 ? std::fabs(rt->LossyScale().y / ctx.rootScale) : 1;
    float pixelsPerUnit = ctx.pixelsPerUnit * ownScale;
    if (pixelsPerUnit <= 0) return;
    Rect r = rt->GetRect();
    TextStyle style;
    style.font = font;
    style.pixelSize = std::clamp(static_cast<int>(std::lround(EffectiveFontSize() * pixelsPerUnit)), 4, 512);
    style.wrapWidth = std::max(0, static_cast<int>(std::lround(r.width * pixelsPerUnit)));
    style.alignment = LineAlignment(alignment);
    style.lineSpacing = lineSpacing;
    _image = TextCache::Get(_text, style);
    if (!_image.texture) return;
    Vector2 block = Vector2(_image.width, _image.height) / pixelsPerUnit;
    DrawItem item;
    item.texture = _image.texture.get();
    item.material = material.get();
    item.color = c;
    // Local y grows upward, so the block hangs from yMax and the anchor moves it down: a 40 high
    // block in a rectangle from 0 to 100 with fraction 0.5 starts at 100 - 40 - 30 = 30.
    item.rect = {r.x + (r.width - block.x) * AnchorFraction(alignment, 0),
                 r.yMax() - block.y - (r.height - block.y) * AnchorFraction(alignment, 1), block.x, block.y};
    ctx.DrawQuad(item, rt->LocalToWorld());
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
        // Rounding up makes the range shrink every time; with 10 and 11 left, rounding down would
        // try 10 forever if it fits. When even the smallest size does not fit, it is still
        // returned.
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
    // The height depends on the current width, so the width has to be settled before it is asked
    // for.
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
