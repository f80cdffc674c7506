#pragma once
#include "platform/core/Math.h"
#include "platform/input/Touch.h"

// A finger for tests. Its events are queued like the platform's and assembled in the next
// frame's input phase, so step the harness to see them. Points are screen pixels with the origin
// bottom-left (Screen's space); `TopLeft` converts from window pixels read off a screenshot.
class TouchInjector {
public:
    explicit TouchInjector(int finger = 0) : _key(0x7e0000 + finger) {}

    void Down(Vector2 screen) { Send(PointerAction::Down, screen); }
    void Move(Vector2 screen) { Send(PointerAction::Move, screen); }
    void Up(Vector2 screen) { Send(PointerAction::Up, screen); }
    void Cancel(Vector2 screen) { Send(PointerAction::Cancel, screen); }
    // Down and up before the next frame: Began in that frame, Ended in the one after.
    void Tap(Vector2 screen) { Down(screen), Up(screen); }

    // World points through the main camera (when a scene has one; else logs and does nothing).
    void DownWorld(Vector3 world);
    void MoveWorld(Vector3 world);
    void UpWorld(Vector3 world);
    void TapWorld(Vector3 world);

    static Vector2 TopLeft(float x, float y);

private:
    void Send(PointerAction action, Vector2 screen);
    void SendWorld(PointerAction action, Vector3 world);
    long long _key;
};
