#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"

enum class KeyCode { Escape, Space, Return, Backspace };

// Keyboard, touch and pointer state of the current frame.
//
// Platform events (the window's SDL events, an input script, a test's injector) are queued as
// they arrive and assembled once per frame in the input phase, so every reader in a frame sees
// the same touches. A finger changes phase at most once per frame: a finger that goes down and up
// between two frames is Began in one frame and Ended in the next, so even the quickest tap is
// seen by code that polls.
//
// The mouse's left button is a finger like any other. Mouse button 0 is the primary pointer: the
// first finger that went down while no other was down (the mouse, or the first real finger), so
// code written for either sees the same press.
//
// While touches are blocked, a finger that goes down stays invisible until it is lifted, also
// after the block ends; a finger that was already down keeps moving and still ends. Everything
// that reads touches (the event system and components that poll) goes through here, so the
// block holds for all of them.
class Input {
public:
    // Whether the key is held down now (not whether it went down this frame).
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // was released this frame
    // Sets the held state at once (tests, and code that fakes a key).
    static void SetKey(KeyCode key, bool down);

    // Off: only the first finger is reported; fingers that go down while it is held stay
    // invisible for their whole press.
    static bool MultiTouchEnabled() { return _multiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    static bool TouchBlocked() { return _touchBlocked; }
    static void SetTouchBlocked(bool blocked) { _touchBlocked = blocked; }

    static int TouchCount();
    // Index 0 .. TouchCount() - 1, in the order the fingers went down.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // 0 is the primary pointer (see above); 1 right and 2 middle come from the mouse only.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left: the primary finger while one is down, else where the
    // mouse was last seen.
    static Vector2 MousePosition();

    // The feed. Positions in screen pixels with the origin bottom-left.
    static void QueuePointer(const PointerEvent& event);
    static void QueueKey(KeyCode key, bool down);
    // Every finger that is down ends as Canceled (the window lost focus, the app went away).
    static void QueueCancelAll();

    // The input phase of the frame: assembles what was queued since the last frame.
    static void BeginFrame();
    static void Reset();

private:
    static inline bool _multiTouch = true;
    static inline bool _touchBlocked = false;
};
