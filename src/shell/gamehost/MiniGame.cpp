/*
 * Raises the events that link a mini-game with the sequence around it, and passes sound and
 * loading-overlay requests on to the framework's singletons. Content reaches the methods by the
 * names registered in Reflect, where "EndGame" and "PlaySound" lead to private adapters that take
 * plain values. Both ways of ending, at once or after a delay, meet in the EndGame without
 * arguments, which raises onGameComplete.
 */
#include "shell/gamehost/MiniGame.h"

#include "framework/LoadingSceneHandler.h"
#include "framework/PluginManager.h"
#include "platform/core/Log.h"
#include "shell/gamehost/GameSequenceHandler.h"

void MiniGame::Reflect(ClassBuilder<MiniGame>& t) {
    t.Field("nextGameTransitionType", &MiniGame::nextGameTransitionType)
        .Field("playConfettiOnEnd", &MiniGame::playConfettiOnEnd)
        .Field("onGameInit", &MiniGame::onGameInit)
        .Field("onGameUnload", &MiniGame::onGameUnload)
        .Method("InitGame", &MiniGame::InitGame)
        .Method("EndGame", &MiniGame::EndGameByName)
        .Method("PlaySound", &MiniGame::PlaySoundByName)
        .Method("ShowLoadingTransition", &MiniGame::ShowLoadingTransition)
        .Method("StopLoadingTransition", &MiniGame::StopLoadingTransition);
}

void MiniGame::Awake() {
    // Looked up once, so the mini-game must already sit under its sequence when it wakes.
    gameSequenceHandler = GetComponentInParent<GameSequenceHandler>();
}

void MiniGame::InitGame() {
    onGameInit.Invoke();
}

void MiniGame::EndGame() {
    LogSink::Info("Game Ended: " + Owner()->Name());
    onGameComplete.Invoke();
}

void MiniGame::EndGame(float delay) {
    StartRoutine(EndGameLater(delay));
}

Routine MiniGame::EndGameLater(float delay) {
    co_await Wait::Seconds(delay);
    EndGame();
}

void MiniGame::EndGameByName(float delay) {
    // A delay of 0 or less raises onGameComplete before this call returns; 1.5 starts a routine
    // that raises it 1.5 seconds later.
    if (delay > 0)
        EndGame(delay);
    else
        EndGame();
}

void MiniGame::PlaySound(const AudioClipPtr& clip) {
    if (PluginManager* pm = PluginManager::Instance()) pm->PlaySound(clip);
}

void MiniGame::PlaySoundByName(std::string clipPath) {
    PlaySound(AudioClips::Get(clipPath));
}

void MiniGame::ShowLoadingTransition(int transitionType) {
    if (LoadingSceneHandler* overlay = LoadingSceneHandler::Instance())
        overlay->StartLoading(static_cast<LoadingTransitionType>(transitionType));
}

void MiniGame::StopLoadingTransition() {
    if (LoadingSceneHandler* overlay = LoadingSceneHandler::Instance()) overlay->StopLoading(nullptr);
}
