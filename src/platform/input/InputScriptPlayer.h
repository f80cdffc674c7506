#pragma once
#include <functional>
#include <string>

#include "platform/input/InputScript.h"

// Plays an input script on the frame clock (unscaled time, so a slowed-down game still gets
// the same finger). Its finger is a real finger to everything that reads Input. One script plays
// at a time; a world reset stops it.
class InputScriptPlayer {
public:
    static void Start(InputScript script);
    static void Stop();
    static bool IsPlaying();
    // Called by the input phase before the frame's touches are assembled.
    static void PlayFrame();

    // Where `screenshot FILE` lines go (the program sends them to the renderer).
    static inline std::function<void(const std::string& path)> takeScreenshot;
    static inline std::function<void(int exitCode)> quit;  // the script's "quit"
};
