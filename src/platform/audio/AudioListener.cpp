#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/core/ClassDB.h"
#include "platform/core/World.h"

namespace {
float gVolume = 1;
struct ResetOnWorldReset {
    ResetOnWorldReset() {
        World::OnReset([] { gVolume = 1; });
    }
} gReset;
}  // namespace

float AudioListener::Volume() {
    return gVolume;
}

void AudioListener::SetVolume(float volume) {
    gVolume = std::clamp(volume, 0.f, 1.f);
    AudioMixer::SetMasterVolume(gVolume);
}

void AudioListener::Reflect(ClassBuilder<AudioListener>&) {}
REGISTER_COMPONENT(AudioListener)
