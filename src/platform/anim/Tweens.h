#pragma once

class Object;

// Control over every running tween. Tweens advance once per frame in the Tweens phase (after
// routines and timers, before animators), in the order they were created, so that of several
// tweens on one property the newest writes last and completions of one frame run in creation
// order. A tween created while tweens advance (from a callback) starts moving the next frame.
class Tweens {
public:
    // Kills the tweens bound to `target`; for a scene object also those bound to its components
    // (its transform, renderers). Without `complete` they stop where they are and run no
    // callback; with it they jump to their end and fire their completion. Returns how many.
    static int Kill(Object* target, bool complete = false);
    // Stops every tween at once. Nothing completes and no callback runs.
    static void KillAll();
    static bool IsTweening(Object* target);
    static int ActiveCount();

    // The Tweens frame phase; tests step frames instead.
    static void Update();
    static void Reset();  // every tween gone, no callbacks
};
