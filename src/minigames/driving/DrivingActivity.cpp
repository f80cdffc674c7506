#include "minigames/driving/DrivingActivity.h"

#include "platform/core/SceneObject.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/MiniGame.h"
#include "shell/gamehost/StarProgressPanel.h"

void DrivingActivity::Reflect(ClassBuilder<DrivingActivity>& t) {
    t.Field("stars", &DrivingActivity::stars)
        .Field("music", &DrivingActivity::music)
        .Method("Celebrate", &DrivingActivity::Celebrate);
}

void DrivingActivity::Start() {
    _music.Play(this, music);
}

void DrivingActivity::OnDestroy() {
    _music.Stop();
}

void DrivingActivity::Update() {
    if (_current) return;
    MiniGame* drive = GetComponentInChildren<MiniGame>();
    if (!drive) return;
    _current = drive;
    drive->onGameComplete.AddListener(Ref<Object>(this), [this] {
        ++_finished;
        if (stars) stars->IncreaseProgress();
    });
}

void DrivingActivity::Celebrate() {
    _complete = true;
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();
}
