/*
 * Plays music on the AudioSource of its own object, and effects and voice lines on sources added
 * to that object for each sound. The first instance to wake becomes the shared one; a later one
 * destroys its object. Music and effects take their volume from the stored switches at the moment
 * they start, and this class does not adjust them afterwards.
 */
#include "framework/SoundManager.h"

#include "framework/PreferencesHandler.h"
#include "framework/WaitForAudioSource.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void SoundManager::Reflect(ClassBuilder<SoundManager>& t) {
    t.Method("PauseBgMusic", &SoundManager::PauseBgMusic)
        .Method("ResumeBgMusic", &SoundManager::ResumeBgMusic);
}

void SoundManager::Awake() {
    _bgAudioSource = GetComponent<AudioSource>();
    // An existing instance wins, unlike in SingletonComponent, where the newest does. If
    // SetInstance has already named this one, neither branch runs.
    if (!_instance) {
        _instance = this;
        if (Owner()->Parent())
            LogSink::Error("SoundManager on '" + Owner()->Name() +
                           "': not a root object, so it cannot persist");
        else
            DontDestroyOnLoad(Owner());
    } else if (_instance.Get() != this) {
        Destroy(Owner());
    }
}

void SoundManager::PlayBgMusic(AudioClipPtr clip) {
    if (!_bgAudioSource) return;
    _bgAudioSource->Pause();
    _bgAudioSource->SetClip(std::move(clip));
    _bgAudioSource->SetLoop(true);
    // With music off the clip still plays, at volume 0, so switching it on later needs only a
    // volume change and no restart.
    _bgAudioSource->SetVolume(PreferencesHandler::GetStatus(PrefsAttribute::MusicStatus) ? 1.f : 0.f);
    _bgAudioSource->Play();
}

void SoundManager::PauseBgMusic() {
    if (_bgAudioSource) _bgAudioSource->Pause();
}

void SoundManager::ResumeBgMusic() {
    // On from where it was paused; only music that was never started (or was stopped) begins.
    if (!_bgAudioSource || _bgAudioSource->IsPlaying()) return;
    _bgAudioSource->UnPause();
    if (!_bgAudioSource->IsPlaying()) _bgAudioSource->Play();
}

AudioSource* SoundManager::StartSource(AudioClipPtr clip, bool loop, bool followSwitch) {
    auto* source = Owner()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    if (followSwitch)
        source->SetVolume(PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus) ? 1.f : 0.f);
    source->Play();
    if (!loop) {
        // The caller also gets this source and may remove it before the clip ends, so the routine
        // holds a Ref and tests it before destroying.
        Ref<AudioSource> played = source;
        StartRoutine([played]() -> Routine {
            WaitForAudioSource whilePlaying(played.Get());
            co_await whilePlaying;
            if (played) Destroy(played.Get());
        });
    }
    return source;
}

AudioSource* SoundManager::PlaySound(AudioClipPtr clip, bool loop) {
    return StartSource(std::move(clip), loop, true);
}

AudioSource* SoundManager::PlaySound_Voice(AudioClipPtr clip) {
    return StartSource(std::move(clip), false, false);
}
