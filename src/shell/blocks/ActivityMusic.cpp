/*
 * Plays an activity's music on the shared sound player or, without one, on a local source. Play
 * remembers which route it took, and Stop pauses only the shared player.
 */
#include "shell/blocks/ActivityMusic.h"

#include "framework/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

void ActivityMusic::Play(Component* activity, const AudioClipPtr& music) {
    if (!music || !activity) return;
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlayBgMusic(music);
        _onSoundManager = true;
        return;
    }
    auto* source = activity->GetComponent<AudioSource>();
    // An existing source on the object is reused, and its clip and looping are overwritten.
    if (!source) {
        source = activity->Owner()->AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
}

void ActivityMusic::Stop() {
    // The flag keeps an activity that never started shared music from pausing someone else's.
    if (SoundManager* sounds = SoundManager::Instance(); sounds && _onSoundManager) sounds->PauseBgMusic();
    _onSoundManager = false;
}
