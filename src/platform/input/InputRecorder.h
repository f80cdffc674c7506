#pragma once
#include <string>

#include "platform/input/Input.h"

// Writes what the first finger (or the mouse) does, and back-key presses, as an input script
// that plays the same run again (`--record FILE`). Lines go to the file as they happen, so a
// run that is killed still leaves what it did.
class InputRecorder {
public:
    static bool Start(const std::string& path);
    static void Stop();
    static bool IsRecording();

    // Fed by Input with every queued event; nothing happens while not recording.
    static void Record(const PointerEvent& event);
    static void RecordKey(KeyCode key, bool down);
};
