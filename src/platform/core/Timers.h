#pragma once
#include <string>

class Component;

// Calls of registered methods by name after a delay of game time, optionally repeating.
// A timer set in one frame fires at the earliest in the next.
class Timers {
public:
    static void Add(Component* target, const std::string& method, float delay, float repeatRate);
    static void Cancel(const Component* target, const std::string& method);
    static void CancelAll(const Component* target);
    // An empty method name asks for any timer of the target.
    static bool IsPending(const Component* target, const std::string& method);
    static void Fire();
    static void Reset();
};
