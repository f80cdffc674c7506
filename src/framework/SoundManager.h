#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

#include "platform/audio/AudioSource.h"

// The activities' sound player: music on its own source, every effect or voice line on a fresh
// source that goes once its clip has played. The switches are read when a sound starts.
class SoundManager : public Component {
public:
    static SoundManager* Instance() { return _instance.Get(); }
    static void SetInstance(SoundManager* manager) { _instance = manager; }

    void Awake() override;

    void PlayBgMusic(AudioClipPtr clip);
    void PauseBgMusic();
    void ResumeBgMusic();
    // A looping source stays until the caller stops or removes it.
    AudioSource* PlaySound(AudioClipPtr clip, bool loop);
    // Voice lines play at full volume whatever the sounds switch says.
    AudioSource* PlaySound_Voice(AudioClipPtr clip);

    AudioSource* MusicSource() const { return _bgAudioSource.Get(); }

    static void Reflect(ClassBuilder<SoundManager>& t);

private:
    AudioSource* StartSource(AudioClipPtr clip, bool loop, bool followSwitch);
    static inline Ref<SoundManager> _instance;
    Ref<AudioSource> _bgAudioSource;
};
