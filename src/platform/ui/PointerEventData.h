#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SceneObject;
class Component;

// One hit of a pointer raycast: the object under the pointer and where on it.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Component> module;  // the canvas or raycaster that found it
    Vector3 worldPosition{0, 0, 0};
    Vector2 screenPosition{0, 0};
    bool isUI = false;
    // Front-to-back keys: UI by canvas, then draw order; colliders by sorting layer, order, then z.
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;       // draw order inside a canvas (higher is in front)
    float distance = 0;  // z for colliders (lower is in front)

    bool IsValid() const { return static_cast<bool>(gameObject); }
    SceneObject* Object() const { return gameObject.Get(); }
};

enum class InputButton { Left, Right, Middle };

// What a pointer handler learns about the pointer. Screen positions are pixels with the origin at
// the lower-left corner.
struct PointerEventData {
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // since the last frame
    Vector2 pressPosition{0, 0};
    float clickTime = 0;  // unscaled time of the last press that counted as a click
    int clickCount = 0;   // taps in a row on the same object
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerEnter;     // the object the pointer is over
    Ref<SceneObject> pointerPress;     // the object that took the press (and will get the release)
    Ref<SceneObject> rawPointerPress;  // the object under the press, handler or not
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;           // the object that takes drags of this press
    std::vector<Ref<SceneObject>> hovered;  // pointerEnter and its ancestors that got an enter

    // A handler may mark the event used; later handlers can check it.
    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};
