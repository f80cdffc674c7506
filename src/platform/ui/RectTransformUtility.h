#pragma once
#include "platform/core/Math.h"

class RectTransform;

// Conversions between screen pixels (origin at the lower-left corner) and UI rectangles, through
// the canvas each rectangle belongs to.
namespace RectTransformUtility {
// The point of the rectangle's plane under a screen point, in the rectangle's local space.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local);
bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, Vector3& world);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
// Where a world point of a canvas is on the screen.
Vector2 WorldToScreenPoint(const RectTransform* rect, Vector3 world);
}  // namespace RectTransformUtility
