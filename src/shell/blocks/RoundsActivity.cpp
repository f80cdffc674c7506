/*
 * Keeps the score and the music of a sequence of rounds. Update polls WatchNewRound until it
 * returns a round, then rests until that round is gone; RoundWon adds to the count and the stars,
 * and Celebrate marks the end and raises both victory bursts.
 */
#include "shell/blocks/RoundsActivity.h"

#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/StarProgressPanel.h"

void RoundsActivity::Reflect(ClassBuilder<RoundsActivity>& t) {
    t.Field("stars", &RoundsActivity::stars)
        .Field("music", &RoundsActivity::music)
        .Method("Celebrate", &RoundsActivity::Celebrate);
}

void RoundsActivity::Start() {
    _music.Play(this, music);
}

void RoundsActivity::OnDestroy() {
    _music.Stop();
}

void RoundsActivity::Update() {
    // The reference tests false again once its round is destroyed, which restarts the polling.
    if (_round) return;
    if (Component* round = WatchNewRound()) _round = round;
}

void RoundsActivity::RoundWon() {
    // The win counts even when no star panel is set.
    ++_won;
    if (stars) stars->IncreaseProgress();
}

void RoundsActivity::Celebrate() {
    _complete = true;
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();
}
