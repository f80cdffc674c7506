/*
 * Converts points between the screen and a rectangle by way of world space, using the rectangle's
 * root canvas, or taking screen pixels as world units when there is none.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace RectTransformUtility {

// On a null rectangle this returns false and leaves `world` untouched.
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, Vector3& world) {
    if (!rect) return false;
    Canvas* canvas = Canvas::RootCanvasOf(rect->Owner());
    world = canvas ? canvas->ScreenToWorld(screen) : Vector3(screen.x, screen.y, 0);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, world)) return false;
    Vector3 l = rect->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
    Vector2 local;
    // The && matters: after a failed conversion `local` is not set and `rect` may be null.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->GetRect().Contains(local);
}

// A null rectangle is handled like one without a canvas: the world x and y come back unchanged.
Vector2 WorldToScreenPoint(const RectTransform* rect, Vector3 world) {
    Canvas* canvas = rect ? Canvas::RootCanvasOf(rect->Owner()) : nullptr;
    return canvas ? canvas->WorldToScreen(world) : Vector2(world.x, world.y);
}

}  // namespace RectTransformUtility
