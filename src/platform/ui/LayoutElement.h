#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UILayout.h"

template <class T>
class ClassBuilder;

// Overrides the sizes a layout group sees for this object (values below 0 leave them alone), or
// takes the object out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    void OnEnable() override { UILayout::SetDirty(); }
    void OnDisable() override { UILayout::SetDirty(); }

    static void Reflect(ClassBuilder<LayoutElement>& t);
};
