/*
 * Forwards a letter's events to the activity's manager, the game screen or the sound service,
 * keeping no game state but the letter's starting point. Start must run before GameOver or
 * SpawnNextAlphabet, which pass that point on. A hook whose target is absent does nothing.
 */
#include "minigames/shadow-match/OnGameEnd.h"

#include "minigames/shadow-match/AlphabetShadowMatchManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"

void OnGameEnd::Reflect(ClassBuilder<OnGameEnd>& t) {
    t.Method("GameOver", &OnGameEnd::GameOver)
        .Method("SpawnNextAlphabet", &OnGameEnd::SpawnNextAlphabet)
        .Method("HideTutorial", &OnGameEnd::HideTutorial)
        .Method("PlayWorngSelectSound", &OnGameEnd::PlayWorngSelectSound)
        .Method("PlayAlphabetSound", &OnGameEnd::PlayAlphabetSound);
}

void OnGameEnd::Start() {
    // Read before a drag can move the letter; by the time of GameOver its transform would give the
    // drop point instead.
    Vector3 p = GetTransform()->Position();
    initialPosition = {p.x, p.y};
}

void OnGameEnd::GameOver(SceneObject* letter) {
    if (auto* m = AlphabetShadowMatchManager::Instance())
        m->OnEnd(letter ? letter : Owner(), initialPosition);
}

void OnGameEnd::SpawnNextAlphabet() {
    if (auto* m = AlphabetShadowMatchManager::Instance()) m->CreateNewObject(initialPosition);
}

void OnGameEnd::HideTutorial() {
    if (auto* m = AlphabetShadowMatchManager::Instance()) m->HandTutorialVisiblity(false);
}

void OnGameEnd::PlayWorngSelectSound() {
    if (GameScreenHandler* g = GameScreenHandler::Instance()) g->PlayWrongSound();
}

void OnGameEnd::PlayAlphabetSound(const std::string& clip) {
    if (AudioClipPtr c = AudioClips::Get(clip)) ShellServices::PlaySound(c);
}
