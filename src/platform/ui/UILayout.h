#pragma once
#include "platform/core/Ref.h"

class Component;
class RectTransform;

// Something whose size a layout group or a content size fitter may ask for (text, images, groups,
// layout elements). A value below 0 means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int /*axis*/) const { return -1; }
    virtual float PreferredSize(int /*axis*/) const { return -1; }
    virtual float FlexibleSize(int /*axis*/) const { return -1; }
    // Among several elements on one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

// Something that places or sizes rectangles (layout groups, content size fitters).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout() = 0;
    // Controllers on one object run fitter first, so a group lays out inside its fitted size.
    virtual int ControllerOrder() const { return 1; }
};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// The layout pass. It runs once a frame before drawing and before pointer events are routed, and
// on demand (a scroll view reading its content's size); controllers run parents first.
class UILayout {
public:
    // Something that may change a layout happened (sizes, anchors, children added, removed,
    // activated or reordered).
    static void SetDirty();
    static void Reset();
    static bool IsDirty();
    static void Rebuild();
    static void RebuildIfDirty();

    static void Register(Component* controller);
    static void Unregister(Component* controller);

    // What a rectangle would like to be along an axis (0 = width, 1 = height).
    static LayoutSizes GetSizes(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis) { return GetSizes(rect, axis).preferred; }
};
