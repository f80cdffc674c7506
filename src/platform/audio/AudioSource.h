#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

// Plays clips on its object. Volume, pitch and mute apply at once to what is playing, one-shots
// included. Play starts the clip from the beginning, also on a paused source (UnPause continues
// where it was paused); one-shots overlap whatever else plays. Disabling or destroying the source
// silences it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // the settings; a copy does not share the playback
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip);  // stops the clip that was playing
    bool Loop() const { return _settings.loop; }
    void SetLoop(bool loop);
    float Volume() const { return _settings.volume; }
    void SetVolume(float volume);  // 0..1
    float Pitch() const { return _settings.pitch; }
    void SetPitch(float pitch);  // 0..3; there is no playing backwards
    bool Mute() const { return _settings.mute; }
    void SetMute(bool mute);
    bool playOnAwake = true;  // plays its clip whenever it is enabled

    void Play();
    void Pause();
    void UnPause();
    void Stop();  // one-shots too
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
    // True while the clip or a one-shot sounds; false when paused, stopped or played out.
    bool IsPlaying() const;
    // Position in the clip, in seconds; 0 when it is not playing.
    float Time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<AudioSource>& t);

private:
    AudioMixer::ChannelId Channel();
    void Report(const AudioClip& clip, float volume, bool oneShot) const;
    bool CanPlay(const char* what) const;

    AudioClipPtr _clip;
    AudioMixer::Settings _settings;
    AudioMixer::ChannelId _channel = 0;
};
