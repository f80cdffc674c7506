/*
 * Plays a looping sound with fades, on a configured source or one made on first need. Both play
 * methods pass through Start, which ends a running fade, checks the sounds setting and applies a
 * waiting clip. ChangeClip leaves that waiting clip when the source is busy.
 */
#include "shell/blocks/LoopingAudio.h"

#include "framework/PreferencesHandler.h"
#include "platform/anim/AudioTweens.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

void LoopingAudio::Reflect(ClassBuilder<LoopingAudio>& t) {
    t.Field("audioSource", &LoopingAudio::audioSource)
        .Field("audioClip", &LoopingAudio::audioClip)
        .Method("PlaySound", &LoopingAudio::PlaySound)
        .Method("PlaySoundWithVariation", &LoopingAudio::PlaySoundWithVariation)
        .Method("StopSound", &LoopingAudio::StopSound)
        .Method("ChangeClip", &LoopingAudio::ChangeClipByName);
}

AudioSource* LoopingAudio::Source() {
    // `audioClip` and looping are applied only to a source created here; a configured source keeps
    // its own settings.
    if (!audioSource) {
        auto* s = Owner()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->SetLoop(true);
        s->SetClip(audioClip);
        audioSource = s;
    }
    return audioSource.Get();
}

// Stops a fade that is running; false when the sounds are switched off.
bool LoopingAudio::Start(AudioSource* source) {
    // Ending the fade comes first, so a fade-out begun by StopSound cannot go on lowering the new
    // sound.
    Tweens::Kill(source);
    if (!PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus)) return false;
    // A waiting clip is taken only after the setting check, so it keeps waiting while sounds are
    // off.
    if (_clipChanged) {
        source->SetClip(_nextClip);
        _clipChanged = false;
    }
    return true;
}

void LoopingAudio::PlaySound() {
    AudioSource* s = Source();
    if (!Start(s)) return;
    s->SetVolume(0);
    // Resets the pitch that PlaySoundWithVariation may have left behind.
    s->SetPitch(1);
    s->Play();
    Tween::Fade(s, 0.8f, 0.5f);
}

void LoopingAudio::PlaySoundWithVariation() {
    AudioSource* s = Source();
    if (!Start(s)) return;
    // With the multiplier at 0.35, volume falls between 0.65 and 1 and pitch between 0.65 and
    // 1.35.
    s->SetVolume(Random::Range(1 - AudioVariationMultiplier, 1.f));
    s->SetPitch(Random::Range(1 - AudioVariationMultiplier, 1 + AudioVariationMultiplier));
    s->Play();
}

void LoopingAudio::StopSound() {
    AudioSource* s = Source();
    // The source may be destroyed during the half-second fade, so the callback holds a Ref and
    // tests it.
    Ref<AudioSource> source(s);
    Tween::Fade(s, 0, 0.5f).OnComplete([source] {
        if (source) source->Stop();
    });
}

void LoopingAudio::ChangeClip(AudioClipPtr clip) {
    AudioSource* s = Source();
    // The engine's source stops when its clip changes; a sound that is playing keeps its clip.
    if (!s->IsPlaying()) {
        s->SetClip(std::move(clip));
        // Forgets an older waiting clip, which would otherwise replace this one at the next play.
        _clipChanged = false;
        return;
    }
    _nextClip = std::move(clip);
    _clipChanged = true;
}

void LoopingAudio::ChangeClipByName(std::string clipPath) {
    ChangeClip(AudioClips::Get(clipPath));
}
