#pragma once
#include <optional>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"

// The one finger that is not a hand: input scripts, autoplay, the tests and the monkey all press
// the screen through it. Its events are queued like the window's and assembled in the next
// frame's input step, so whatever it touches gets exactly what a child's finger would give it,
// touch blocker included. Points are screen pixels with the origin bottom-left (Screen's space);
// the World forms go through the main camera.
class VirtualFinger {
public:
    // Apart from the window's fingers and mouse and from each other, so a scripted press is never
    // merged with a real one (an autoplay run can be watched without the mouse taking over).
    static constexpr long long ScriptKey = 0x5c0000;
    static constexpr long long AutoplayKey = 0x7a0000;
    static constexpr long long TestKey = 0x7e0000;

    // Test fingers are numbered from 0 for multi-touch; the others take their key.
    explicit VirtualFinger(int finger = 0) : _key(TestKey + finger) {}
    static VirtualFinger WithKey(long long key) {
        VirtualFinger f;
        f._key = key;
        return f;
    }

    void Send(PointerAction action, Vector2 screen);
    void Down(Vector2 screen) { Send(PointerAction::Down, screen); }
    void Move(Vector2 screen) { Send(PointerAction::Move, screen); }
    void Up(Vector2 screen) { Send(PointerAction::Up, screen); }
    void Cancel(Vector2 screen) { Send(PointerAction::Cancel, screen); }
    // Down and up before the next frame: Began in that frame, Ended in the one after.
    void Tap(Vector2 screen) { Down(screen), Up(screen); }

    // A world point without a main camera is logged and not pressed.
    void DownWorld(Vector3 world) { SendWorld(PointerAction::Down, world); }
    void MoveWorld(Vector3 world) { SendWorld(PointerAction::Move, world); }
    void UpWorld(Vector3 world) { SendWorld(PointerAction::Up, world); }
    void TapWorld(Vector3 world) { DownWorld(world), UpWorld(world); }

    // Where a world point is on the screen, through the main camera (none without one).
    static std::optional<Vector2> ScreenOf(Vector3 world);
    // From window pixels (origin top-left, as read off a screenshot or written in a script).
    static Vector2 TopLeft(float x, float y);

private:
    void SendWorld(PointerAction action, Vector3 world);
    long long _key;
};
