#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Button;
class RectTransform;
class SceneObject;

// Where a finger could land on something: the on-screen part of a UI control or of a 2D collider.
struct TapTarget {
    Ref<SceneObject> object;
    Rect screen;  // pixels, origin bottom-left, clipped to the screen
    bool collider = false;
};

// What a test finger can aim at right now, found by walking the loaded scenes (the active one and
// the persistent one). Aiming is what gets a random tapper past the first screen: most of a
// toddler's screen is background.
namespace MonkeyTargets {
// UI objects with an enabled pointer handler (press, click or drag; a Selectable only while
// interactable), and enabled 2D colliders, which both pointer callbacks and code that polls
// touches react to, seen through the main camera.
std::vector<TapTarget> Collect();
// Active, interactable buttons with some part on the screen, in scene order.
std::vector<Button*> Buttons();
// The screen rectangle around a UI rectangle (empty when it has no area or no canvas).
Rect ScreenRect(const RectTransform* rect);
// The part of `r` on the screen; zero-sized when none.
Rect ClipToScreen(Rect r);
}  // namespace MonkeyTargets
