/*
 * Counts a drive as a won round when its mini-game reports completion.
 */
#include "minigames/driving/DrivingActivity.h"

#include "shell/gamehost/MiniGame.h"

void DrivingActivity::Reflect(ClassBuilder<DrivingActivity>& t) {
    t.Base<RoundsActivity>();
}

MiniGame* DrivingActivity::CurrentDrive() const {
    // The cast is unchecked, so the current round must be a MiniGame or null.
    return static_cast<MiniGame*>(CurrentRound());
}

Component* DrivingActivity::WatchNewRound() {
    MiniGame* drive = GetComponentInChildren<MiniGame>();
    if (drive) drive->onGameComplete.AddListener(Ref<Object>(this), [this] { RoundWon(); });
    return drive;
}
