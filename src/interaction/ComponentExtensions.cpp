/*
 * Both helpers start a routine on the given component that waits and then runs the action once.
 */
#include "interaction/ComponentExtensions.h"

void ComponentExtensions::Invoke(Component* component, std::function<void()> action, float delay) {
    if (!component) return;
    component->StartRoutine([action = std::move(action), delay]() -> Routine {
        co_await Wait::Seconds(delay);
        if (action) action();
    });
}

RoutineHandle ComponentExtensions::WaitUntilAndInvoke(Component* component, std::function<bool()> condition,
                                                      std::function<void()> action) {
    // A null component starts nothing and gives back an empty handle.
    if (!component) return {};
    return component->StartRoutine(
        [condition = std::move(condition), action = std::move(action)]() -> Routine {
            co_await Wait::Until(condition);
            // With an empty action the routine still waits for the condition, then ends.
            if (action) action();
        });
}
