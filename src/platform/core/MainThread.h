#pragma once
#include <functional>

// Work finished on another thread (a web reply, a decoded frame) comes back through here and runs
// on the main thread at the start of the next frame, so components never see a second thread.
class MainThread {
public:
    static void Post(std::function<void()> fn);  // any thread
    static void Drain();                         // main thread, once per frame
    static void Clear();                         // drops pending work (engine reset)
};
