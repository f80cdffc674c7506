#pragma once

enum class KeyCode { Escape, Space, Return, Backspace };

// Keyboard and touch state of the current frame. The window feeds it; tests set it directly.
class Input {
public:
    // Whether the key is held down now (not whether it went down this frame).
    static bool GetKey(KeyCode key);
    static void SetKey(KeyCode key, bool down);

    // Off: only the first finger is reported.
    static bool MultiTouchEnabled() { return _multiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

    static void Reset();

private:
    static inline bool _multiTouch = true;
};
