#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include "platform/audio/AudioSource.h"

// The app's menu music and interface sounds, on the first and the second audio source of its
// object. The sounds are one-shots at the effects source's volume, which follows the sounds
// switch, so they are silent while it is off.
class AudioHandler : public Component {
public:
    static constexpr float AUDIO_VARIATION_MULTIPLIER = 0.35f;

    void Start() override;

    void PlayBgMusic();
    void ChangeBgMusic(AudioClipPtr clip);
    void PauseBgMusic();
    void ResumeBgMusic();
    void ChangeBgmVolume(float value);
    void PlaySound(AudioClipPtr clip);
    void StopSound();
    // Random volume and pitch, which stay on the source for the sounds after it.
    void PlaySoundWithVariation(AudioClipPtr clip);
    void ChangeSfxVolume(float value);

    AudioSource* MusicSource() const { return _bgAudioSource.Get(); }
    AudioSource* SoundsSource() const { return _soundsAudioSource.Get(); }

    static void Reflect(ClassBuilder<AudioHandler>& t);

private:
    void FindSources();
    Ref<AudioSource> _bgAudioSource;
    Ref<AudioSource> _soundsAudioSource;
};
