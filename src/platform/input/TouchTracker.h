#pragma once
#include <array>
#include <deque>
#include <vector>

#include "platform/input/Touch.h"

// Turns the pointer events that arrived between two frames into that frame's touches (see
// Input.h for the rules). Kept apart from Input so the rules can be read in one place.
class TouchTracker {
public:
    void Queue(const PointerEvent& event) { _queue.push_back({Pending::Event, event, 0}); }
    void QueueCancelAll() { _queue.push_back({Pending::CancelAll, {}, 0}); }

    void BeginFrame(bool multiTouch, bool blocked);

    const std::vector<Touch>& Touches() const { return _touches; }
    bool Button(int b) const { return Valid(b) && _held[b]; }
    bool ButtonDown(int b) const { return Valid(b) && _down[b]; }
    bool ButtonUp(int b) const { return Valid(b) && _up[b]; }
    Vector2 PointerPosition() const { return _pointer; }
    void Clear() { *this = TouchTracker(); }

private:
    static constexpr int Buttons = 3;
    static bool Valid(int b) { return b >= 0 && b < Buttons; }

    struct Pending {
        enum Kind { Event, CancelAll, CancelOne } kind;
        PointerEvent event;
        long long key;  // CancelOne: a cancel-all that reached this finger after it changed
    };
    // One physical finger (or the left mouse button) from its press to its release.
    struct Finger {
        long long key;
        int fingerId;  // -1 while hidden
        bool hidden;
        TouchPhase phase;
        Vector2 position, previous;
        bool moved = false;
        bool changed = false;  // began or ended this frame: its next events wait a frame
    };
    static long long KeyOf(const PointerEvent& e);
    Finger* Find(long long key);
    int FreeFingerId() const;
    // False when the event must wait for the next frame.
    bool Apply(const PointerEvent& e, bool multiTouch, bool blocked);
    bool ApplyButton(const PointerEvent& e);

    std::deque<Pending> _queue;
    std::vector<Finger> _fingers;  // in the order they went down
    std::vector<Touch> _touches;
    long long _primary = 0;
    bool _hasPrimary = false;
    std::array<bool, Buttons> _held{}, _down{}, _up{}, _buttonChanged{};
    Vector2 _pointer{0, 0};
};
