#pragma once
#include <functional>

// How the ad stand-ins hand results back: on the main thread, at the start of a later frame
// (never inside the call that asked), optionally after some seconds of real time. Pending
// deliveries are dropped when the world resets.
class AdCallbacks {
public:
    static void Post(std::function<void()> fn, double delaySeconds = 0);
    static size_t Pending();
    static void Clear();
    // Runs what is due, early in the frame (before touches), so a result is seen by this frame's
    // updates; what a callback posts waits for a later frame.
    static void Deliver();
};
