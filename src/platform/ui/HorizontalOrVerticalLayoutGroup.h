#pragma once
#include "platform/ui/LayoutGroup.h"

// Children in a row or a column, `spacing` apart. With childControlWidth/Height the group sets
// the children's sizes from what they prefer (and stretches the flexible ones, and all of them
// with childForceExpand, into space left over); without, it only places them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    LayoutSizes Sizes(int axis) const override;
    void SetLayout() override;

    static void Reflect(ClassBuilder<HorizontalOrVerticalLayoutGroup>& t);

protected:
    virtual bool IsVertical() const = 0;

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    void SetChildrenAlongAxis(int axis);
};
