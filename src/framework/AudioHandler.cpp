/*
 * Drives two audio sources of the owner, one for music and one for effects, found by their order
 * among its components. Start looks them up and sets their volumes from the stored switches, 1 for
 * on and 0 for off. Muting is therefore a matter of volume: playback calls still run while a
 * switch is off, except the varied sound, which checks the switch itself.
 */
#include "framework/AudioHandler.h"

#include "framework/PluginManager.h"
#include "framework/PreferencesHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

void AudioHandler::Reflect(ClassBuilder<AudioHandler>& t) {
    t.Method("PlayBgMusic", &AudioHandler::PlayBgMusic)
        .Method("PauseBgMusic", &AudioHandler::PauseBgMusic)
        .Method("ResumeBgMusic", &AudioHandler::ResumeBgMusic)
        .Method("StopSound", &AudioHandler::StopSound);
}

void AudioHandler::FindSources() {
    // Once both are known the search is skipped; with one missing, a later call searches again and
    // logs again.
    if (_bgAudioSource && _soundsAudioSource) return;
    std::vector<AudioSource*> sources = Owner()->GetComponents<AudioSource>();
    if (sources.size() < 2) {
        LogSink::Error("AudioHandler on '" + Owner()->Name() +
                       "': needs two audio sources (music, effects), found " +
                       std::to_string(sources.size()));
    }
    // Position decides the role, so the order of the audio sources on the object matters. With a
    // single source, music works and the effect calls do nothing.
    if (sources.size() > 0) _bgAudioSource = sources[0];
    if (sources.size() > 1) _soundsAudioSource = sources[1];
}

void AudioHandler::Start() {
    FindSources();
    PluginManager* pm = PluginManager::Instance();
    float music = PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus) ? 1.f : 0.f;
    float sounds = PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus) ? 1.f : 0.f;
    // The volumes go through PluginManager when there is one; otherwise they are set directly on
    // this handler.
    if (pm) {
        pm->ChangeBgmVolume(music);
        pm->ChangeSfxVolume(sounds);
    } else {
        ChangeBgmVolume(music);
        ChangeSfxVolume(sounds);
    }
}

void AudioHandler::PlayBgMusic() {
    if (_bgAudioSource) _bgAudioSource->Play();
}

void AudioHandler::ChangeBgMusic(AudioClipPtr clip) {
    if (!_bgAudioSource) return;
    _bgAudioSource->Pause();
    _bgAudioSource->SetClip(std::move(clip));
    _bgAudioSource->Play();
}

void AudioHandler::PauseBgMusic() {
    if (_bgAudioSource) _bgAudioSource->Pause();
}

void AudioHandler::ResumeBgMusic() {
    if (_bgAudioSource) _bgAudioSource->UnPause();
}

void AudioHandler::ChangeBgmVolume(float value) {
    // Looks for the sources itself, because a volume may be set before Start has run.
    FindSources();
    if (_bgAudioSource) _bgAudioSource->SetVolume(value);
}

void AudioHandler::PlaySound(AudioClipPtr clip) {
    if (_soundsAudioSource && clip) _soundsAudioSource->PlayOneShot(std::move(clip));
}

void AudioHandler::StopSound() {
    if (_soundsAudioSource && _soundsAudioSource->IsPlaying()) _soundsAudioSource->Stop();
}

void AudioHandler::PlaySoundWithVariation(AudioClipPtr clip) {
    // The switch must be tested here: the random volume below would replace the 0 that keeps a
    // switched-off source silent.
    if (!PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus) || !_soundsAudioSource) return;
    // With a multiplier of 0.35 the volume falls between 0.65 and 1, and the pitch between 0.65
    // and 1.35. Volume varies downwards from full, pitch to both sides of normal.
    _soundsAudioSource->SetVolume(Random::Range(1 - AUDIO_VARIATION_MULTIPLIER, 1.f));
    _soundsAudioSource->SetPitch(
        Random::Range(1 - AUDIO_VARIATION_MULTIPLIER, 1 + AUDIO_VARIATION_MULTIPLIER));
    PlaySound(std::move(clip));
}

void AudioHandler::ChangeSfxVolume(float value) {
    FindSources();
    if (_soundsAudioSource) _soundsAudioSource->SetVolume(value);
}
