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
    if (!music) return;
    // The activities' sound player follows the music switch; without one the activity plays
    // its music on a source of its own.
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

void MazeActivity::OnDestroy() {
    // The sound player outlives the game scene; the maze music must not follow the child back.
    if (SoundManager* sounds = SoundManager::Instance(); sounds && _musicOnSoundManager)
        sounds->PauseBgMusic();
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
