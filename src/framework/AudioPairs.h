#pragma once
#include <memory>

#include "framework/CommonSound.h"
#include "platform/audio/AudioClip.h"

// The clip configured for one shared interface sound.
struct AudioPairs {
    CommonSound name = CommonSound::ButtonClick;
    std::shared_ptr<AudioClip> audioClip;
};

// { "name": "ButtonClick", "audioClip": "audio/framework/click.wav" }
template <>
struct FieldCodec<AudioPairs> {
    static bool Read(const Json& j, AudioPairs& out, LoadContext& ctx);
};
