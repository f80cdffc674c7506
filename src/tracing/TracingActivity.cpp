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
    _music.Play(this, music);
}

void TracingActivity::OnDestroy() {
    _music.Stop();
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
