#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"

// Waiting while an audio source plays (and no longer once the source is gone).
class WaitForAudioSource : public CustomWait {
public:
    explicit WaitForAudioSource(AudioSource* source) : _mAudioSource(source) {}
    bool KeepWaiting() override { return _mAudioSource && _mAudioSource->IsPlaying(); }

private:
    Ref<AudioSource> _mAudioSource;
};
