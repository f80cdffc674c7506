#pragma once
#include <string>

#include "platform/audio/AudioClip.h"

// The sound of a video file, decoded whole into a clip (16-bit stereo at 44.1 kHz) so that a
// video player can start it with its first picture. Meant for short videos such as a splash.
class VideoSoundTrack {
public:
    // Null when the file has no sound (and `error` stays empty) or it cannot be decoded (the
    // reason in `error`).
    static AudioClipPtr Decode(const std::string& path, const std::string& name, std::string& error);
};
