#pragma once

// The sound card: an SDL audio device whose thread pulls samples from the mixer. While none is
// open the mixer's null device plays instead (see AudioMixer.h). The program opens it at start-up
// on a worker thread, unless it runs headless.
class AudioDevice {
public:
    // False (after a log line) when there is no device; playback then stays on the null device.
    static bool Open();
    static void Close();
    static bool IsOpen();
    static int Rate();
};
