/*
 * Keeps one program-wide volume, held within 0..1, and hands each change to the mixer as its
 * master gain.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/core/ClassDB.h"
#include "platform/core/World.h"

namespace {
float gVolume = 1;
}  // namespace

float AudioListener::Volume() {
    return gVolume;
}

void AudioListener::SetVolume(float volume) {
    gVolume = std::clamp(volume, 0.f, 1.f);
    AudioMixer::SetMasterVolume(gVolume);
}

void AudioListener::Reflect(ClassBuilder<AudioListener>&) {}

// The mixer is not told here; AudioMixer::Reset restores its own gain.
void AudioListener::ResetVolume() {
    gVolume = 1;
}
