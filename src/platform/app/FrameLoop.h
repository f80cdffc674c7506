#pragma once
#include <functional>
#include <string>

// The one place where the order of a frame is written down:
//
//   1. time advances (game time scaled, unscaled time)
//   2. main-thread work posted by other threads (web replies, decoded video)
//   3. zero or more fixed steps: FixedUpdate, then the Physics hooks (physics step, trigger callbacks)
//   4. Input hooks (touches, pointer events)
//   5. Start of components that have not started
//   6. Update
//   7. routines resume
//   8. timers by method name fire
//   9. Tweens hooks
//  10. Animation hooks (animators, animation events)
//  11. LateUpdate
//  12. Render hooks
//  13. end-of-frame waits resume
//  14. deferred and timed destroys, then pending scene loads
//
// Engine modules plug into the named phases with AddHook; game code never does. Inside a phase,
// hooks run by `order` (lower first), then in the order they were added; since hooks register
// from static initialisers, whose order between files is unspecified, a hook that must follow
// another in its phase says so with a higher order.
enum class FramePhase { Physics, Input, Tweens, Animation, LateSystems, Render, EndOfFrame };

class FrameLoop {
public:
    using Hook = std::function<void()>;
    static void AddHook(FramePhase phase, std::string name, Hook hook, int order = 0);
    // One frame of `unscaledDt` seconds of real time.
    static void Step(float unscaledDt);
    // Fixed steps are capped per frame so a long hitch cannot snowball.
    static constexpr int MaxFixedStepsPerFrame = 8;
    static int FixedStepsLastFrame();
};

// Registers a hook from a static initialiser in an engine module's .cpp file.
struct FrameHookRegistration {
    FrameHookRegistration(FramePhase phase, const char* name, FrameLoop::Hook hook, int order = 0) {
        FrameLoop::AddHook(phase, name, std::move(hook), order);
    }
};
