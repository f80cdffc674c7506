/*
 * Measures and places children in a single row or column, with IsVertical choosing the direction.
 * Sizes adds up what ChildSizes reports along that direction and takes the largest across it.
 * SetLayout then runs SetChildrenAlongAxis for x and y, which uses the same ChildSizes figures to
 * divide the group's real length. Sizes and placement must go on sharing ChildSizes, or the space
 * asked for would no longer match the space handed out.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/ClassDB.h"
#include "platform/ui/RectTransform.h"

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // A child the group doesn't control asks for exactly its current size. Force-expand below can
    // still give it a share of spare room; the child is then aligned inside that wider cell and
    // keeps its size.
    if (!control) {
        min = preferred = child->Size()[axis];
        flexible = 0;
    } else {
        LayoutSizes s = UILayout::GetSizes(child, axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }
    if (expand) flexible = std::max(flexible, 1.f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis) const {
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True when this axis runs against the stacking direction: y for a row, x for a column.
    bool across = IsVertical() != (axis == 1);
    LayoutSizes total{pad, pad, 0};
    auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, pref, flex;
        ChildSizes(child, axis, min, pref, flex);
        if (across) {
            total.min = std::max(total.min, min + pad);
            total.preferred = std::max(total.preferred, pref + pad);
            total.flexible = std::max(total.flexible, flex);
        } else {
            total.min += min + spacing;
            total.preferred += pref + spacing;
            total.flexible += flex;
        }
    }
    // The loop adds one gap per child, so the last is taken back: three 50-wide children, spacing
    // 10 and padding 20 give 20 + 180 - 10 = 190. With no children only the padding remains.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    // Width goes first, so heights are measured with the new widths already set.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    float size = rt->Size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = AnchorFraction(childAlignment, axis);
    bool across = IsVertical() != (axis == 1);
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    auto children = RectChildren();
    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, pref, flex;
            ChildSizes(child, axis, min, pref, flex);
            // A child that isn't flexible stops at its preferred size, a flexible one may fill the
            // inner length: with inner 80, min 20 and preferred 50 they get 50 and 80.
            float required = std::clamp(inner, min, flex > 0 ? size : std::max(min, pref));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float inCell = (required - child->Size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + inCell);
            }
        }
        return;
    }
    LayoutSizes total = Sizes(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        // With nothing flexible, the whole block moves by childAlignment. StartOffset adds the
        // padding itself, so it is subtracted here.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - pad);
        else
            flexMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Short of the preferred total, children shrink together towards their minimums: min 100,
    // preferred 200 and size 150 give 0.5. Equal totals skip the division by zero.
    if (total.min != total.preferred)
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        float min, pref, flex;
        ChildSizes(child, axis, min, pref, flex);
        // Spare room is shared by flexible weight: 60 left over for weights 1 and 2 adds 20 and
        // 40.
        float childSize = Mathf::Lerp(min, pref, minMaxLerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float inCell = (childSize - child->Size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + inCell);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(ClassBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}
