#pragma once
#include <memory>

#include "framework/CommonSound.h"

class AudioClip;

// The clip configured for one shared interface sound.
struct AudioPairs {
    CommonSound name = CommonSound::ButtonClick;
    std::shared_ptr<AudioClip> audioClip;
};
