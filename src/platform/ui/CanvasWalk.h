#pragma once
#include <type_traits>

#include "platform/core/Math.h"

class Canvas;
class Component;
class Graphic;
class SceneObject;

// What a component is to a canvas walk. Found once per C++ type and remembered: walks run over
// every object of every canvas on every touch and every frame, and a failed dynamic_cast costs a
// string compare per base class.
enum UIRole : unsigned {
    kNoRole = 0,
    kGraphicRole = 1,
    kCanvasGroupRole = 2,
    kMaskRole = 4,
    kRectMaskRole = 8
};
unsigned RoleOf(const Component* c);

// What applies to one graphic while a canvas is walked in drawing order.
struct GraphicVisit {
    Graphic* graphic = nullptr;
    int depth = 0;    // drawing order inside the canvas
    float alpha = 1;  // canvas groups above it, multiplied
    bool blocksRaycasts = true;
    bool hidden = false;   // a mask graphic that is not shown (still takes touches)
    bool clipped = false;  // whether `clip` applies
    Rect clip;             // screen pixels
};

// Walks a canvas's active tree in drawing order (parents before children, children in sibling
// order) and calls `visit` for every active, enabled graphic.
void WalkCanvas(Canvas* canvas, void (*visit)(const GraphicVisit&, void*), void* user);

template <class F>
void WalkCanvas(Canvas* canvas, F&& f) {
    WalkCanvas(
        canvas, [](const GraphicVisit& v, void* u) { (*static_cast<std::remove_reference_t<F>*>(u))(v); },
        &f);
}

// The screen-space bounding box of a rectangle's corners.
Rect ScreenBounds(Canvas* canvas, const SceneObject* object);
