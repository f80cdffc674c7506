/*
 * Resizes the object's own rectangle to its minimum or preferred content size, axis by axis,
 * leaving unconstrained axes alone; without a RectTransform it does nothing.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/RectTransform.h"

void ContentSizeFitter::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt) return;
    // Width first: a grid's or a wrapped label's height depends on it.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        // Measured inside the loop, so the vertical sizes are asked for after the new width has
        // been set.
        LayoutSizes s = UILayout::GetSizes(rt, axis);
        float size = mode == FitMode::MinSize ? s.min : s.preferred;
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::Reflect(ClassBuilder<ContentSizeFitter>& t) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}
