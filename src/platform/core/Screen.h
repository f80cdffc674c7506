#pragma once

// The size of what the player sees, in pixels. The window (or the headless target) is its only
// writer; 720x1280 portrait until one says otherwise.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static void SetSize(int width, int height) {
        if (width > 0 && height > 0) _width = width, _height = height;
    }
    static float Aspect() { return static_cast<float>(_width) / static_cast<float>(_height); }

    // The screen may dim and sleep after this many seconds; NeverSleep keeps it on.
    static constexpr int NeverSleep = -1;
    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

private:
    static inline int _width = 720, _height = 1280;
    static inline int _sleepTimeout = 0;
};
