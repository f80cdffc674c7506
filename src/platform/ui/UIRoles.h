#pragma once

class Component;

// What a component is to the UI toolkit, found once per C++ type and remembered. Canvas walks,
// hit tests and the layout pass ask this of every component of every UI object each frame; a
// failed dynamic_cast costs a string compare per base class, this costs a hash lookup.
enum UIRole : unsigned {
    kNoRole = 0,
    kGraphicRole = 1 << 0,
    kCanvasGroupRole = 1 << 1,
    kMaskRole = 1 << 2,
    kRectMaskRole = 1 << 3,
    kRectTransformRole = 1 << 4,
    kLayoutElementRole = 1 << 5,  // the LayoutElement component
    kLayoutSizesRole = 1 << 6,    // anything with layout sizes (ILayoutElement)
};
unsigned RoleOf(const Component* c);

inline bool HasRole(const Component* c, unsigned role) {
    return c && (RoleOf(c) & role);
}
