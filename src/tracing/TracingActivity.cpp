#include "tracing/TracingActivity.h"

#include "framework/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/StarProgressPanel.h"
#include "tracing/TraceFigureGame.h"

void TracingActivity::Reflect(ClassBuilder<TracingActivity>& t) {
    t.Field("stars", &TracingActivity::stars)
        .Field("music", &TracingActivity::music)
        .Method("Celebrate", &TracingActivity::Celebrate);
}

void TracingActivity::Start() {
    if (!music) return;
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlayBgMusic(music);
        _musicOnSoundManager = true;
        return;
    }
    auto* source = GetComponent<AudioSource>();
    if (!source) {
        source = Owner()->AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
}

void TracingActivity::OnDestroy() {
    // The sound player outlives the game scene; this music must not follow the child back.
    if (SoundManager* sounds = SoundManager::Instance(); sounds && _musicOnSoundManager)
        sounds->PauseBgMusic();
}

void TracingActivity::Update() {
    if (_current) return;
    TraceFigureGame* figure = GetComponentInChildren<TraceFigureGame>();
    if (!figure) return;
    _current = figure;
    figure->onFigureComplete.AddListener(Ref<Object>(this), [this] {
        ++_traced;
        if (stars) stars->IncreaseProgress();
    });
}

void TracingActivity::Celebrate() {
    _complete = true;
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();
}
