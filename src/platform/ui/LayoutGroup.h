#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UILayout.h"

class RectTransform;
template <class T>
class ClassBuilder;

// Space kept free inside a rectangle's edges.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};
// [left, right, top, bottom] or { "left": 8, ... }
template <>
struct FieldCodec<RectOffset> {
    static bool Read(const Json& j, RectOffset& out, LoadContext& ctx);
};

// Places the active children of its rectangle (not those whose LayoutElement ignores layout).
// Children are anchored to the group's upper-left corner and placed from there; the block of
// children sits inside the padding by childAlignment.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* GetRectTransform() const;
    std::vector<RectTransform*> RectChildren() const;

    float MinSize(int axis) const override { return Sizes(axis).min; }
    float PreferredSize(int axis) const override { return Sizes(axis).preferred; }
    float FlexibleSize(int axis) const override { return Sizes(axis).flexible; }
    virtual LayoutSizes Sizes(int axis) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<LayoutGroup>& t);

protected:
    // Where a block `required` long (padding not included) starts along an axis (0 = x from the
    // left edge, 1 = y down from the top edge).
    float StartOffset(int axis, float required) const;
    // Anchors a child to the upper-left corner and puts it `pos` in from that edge, `size` long.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
};
