#pragma once
#include <functional>

#include "platform/core/Component.h"

// Delayed and conditional calls that live and die with a component's object.
class ComponentExtensions {
public:
    // Calls `action` after `delay` seconds of game time; nothing when `action` is empty or the
    // object is deactivated or destroyed first.
    static void Invoke(Component* component, std::function<void()> action, float delay);
    // Calls `action` once, on the first frame after the start on which `condition` holds (it is
    // tested once per frame, from the next frame on). The handle stops it.
    static RoutineHandle WaitUntilAndInvoke(Component* component, std::function<bool()> condition,
                                            std::function<void()> action);
};
