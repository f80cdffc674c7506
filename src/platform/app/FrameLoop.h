#pragma once

// One frame of the engine. Step is the one place where the order of a frame is written: it calls
// every module's step by name, in this order:
//
//   1. time advances (game time scaled, unscaled time)
//   2. main-thread work posted by other threads (web replies, decoded video)
//   3. zero or more fixed steps: FixedUpdate, the physics step and its trigger callbacks
//   4. input: ad results that are due; the frame's touches and keys; the null audio device's clock;
//      strokes follow and end,
//      the UI's pointer events, then new strokes begin
//   5. Start of components that have not started
//   6. Update
//   7. routines resume
//   8. timers by method name fire
//   9. tweens advance
//  10. animators advance and raise their animation events
//  11. LateUpdate
//  12. UI layout settles
//  13. render
//  14. end-of-frame waits resume
//  15. present, then deferred and timed destroys, then pending scene loads
class FrameLoop {
public:
    // One frame of `unscaledDt` seconds of real time.
    static void Step(float unscaledDt);
    // Fixed steps are capped per frame so a long hitch cannot snowball.
    static constexpr int MaxFixedStepsPerFrame = 8;
    static int FixedStepsLastFrame();
    static void Reset();

    // For the frame-order test: called with each step's name as it begins ("physics", "input",
    // "tweens", ...). Null (the default) costs one test per step.
    using StepObserver = void (*)(const char* step);
    static void SetStepObserver(StepObserver observer);
};
