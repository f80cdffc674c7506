#include "minigames/maze/MazeActivity.h"

#include "framework/SoundManager.h"
#include "minigames/maze/MazeGameManager.h"
#include "platform/audio/AudioSource.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/StarProgressPanel.h"

void MazeActivity::Reflect(ClassBuilder<MazeActivity>& t) {
    t.Field("stars", &MazeActivity::stars)
        .Field("music", &MazeActivity::music)
        .Method("Celebrate", &MazeActivity::Celebrate);
}

void MazeActivity::Start() {
    _music.Play(this, music);
}

void MazeActivity::OnDestroy() {
    _music.Stop();
}

void MazeActivity::Update() {
    // Between two mazes only: the last one stays on screen once the sequence is over.
    if (_current) return;
    MazeGameManager* maze = GetComponentInChildren<MazeGameManager>();
    if (!maze) return;
    _current = maze;
    maze->OnMazeComplete.AddListener(Ref<Object>(this), [this](MazeTile*) {
        ++_solved;
        if (stars) stars->IncreaseProgress();
    });
}

void MazeActivity::Celebrate() {
    _complete = true;
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();
}
