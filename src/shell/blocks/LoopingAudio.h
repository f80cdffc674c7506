#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class AudioSource;

// A sound that runs until it is stopped (running water, an engine), faded in and out so it never
// clicks. It honours the sound-effects switch when it starts.
class LoopingAudio : public Component {
public:
    Ref<AudioSource> audioSource;
    AudioClipPtr audioClip;
    static constexpr float AudioVariationMultiplier = 0.35f;

    void PlaySound();
    // At a random volume and pitch, so repeats do not sound the same.
    void PlaySoundWithVariation();
    void StopSound();
    // Takes effect at the next play; what is sounding now goes on.
    void ChangeClip(AudioClipPtr clip);

    AudioSource* Source();

    static void Reflect(ClassBuilder<LoopingAudio>& t);

private:
    bool Start(AudioSource* source);
    void ChangeClipByName(std::string clipPath);

    AudioClipPtr _nextClip;
    bool _clipChanged = false;
};
