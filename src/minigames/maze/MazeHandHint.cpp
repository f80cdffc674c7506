/*
 * Shows and hides the hand that traces the maze path. Show starts the idle watcher,
 * ReturnWhenIdle, and, when showHand is set, also ShowWhenOpen, which turns the hand on. Both
 * routines first wait for the maze to open. Presses and tile changes end in Progress, which hides
 * the hand and restarts the idle count through the shared _lastProgress.
 */
#include "minigames/maze/MazeHandHint.h"

#include <vector>

#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeTile.h"
#include "platform/core/Time.h"
#include "shell/tutorials/FingerTraceTutoScript.h"

void MazeHandHint::Reflect(ClassBuilder<MazeHandHint>& t) {
    t.Field("hand", &MazeHandHint::hand)
        .Field("showHand", &MazeHandHint::showHand)
        .Field("secondsPerTile", &MazeHandHint::secondsPerTile)
        .Field("idleSeconds", &MazeHandHint::idleSeconds)
        .Method("Show", &MazeHandHint::Show)
        .Method("Hide", &MazeHandHint::Hide);
}

void MazeHandHint::Show() {
    _lastProgress = Time::TimeD();
    // The watcher starts even when showHand is off, and a second Show while it runs does not start
    // another.
    if (idleSeconds > 0 && !_watching.IsRunning()) _watching = StartRoutine(ReturnWhenIdle());
    if (!showHand || !hand) return;
    StopRoutine(_showing);
    _showing = StartRoutine(ShowWhenOpen());
}

bool MazeHandHint::Showing() const {
    return hand && hand->Owner()->ActiveSelf();
}

// A missing manager or generator counts as done, so the waits in ReturnWhenIdle end instead of
// running on without a maze.
bool MazeHandHint::MazeDone() const {
    auto* manager = GetComponent<MazeGameManager>();
    return !manager || !manager->_mazeGenerator || manager->_mazeGenerator->_mazeCompleteInvoked;
}

Routine MazeHandHint::ShowWhenOpen() {
    auto* manager = GetComponent<MazeGameManager>();
    // Tile positions are only where the finger must go once the opening pop is over.
    co_await Wait::Until([manager] { return !manager || manager->HasOpened(); });
    if (!manager || !manager->_mazeGenerator || !hand || MazeDone()) co_return;
    std::vector<Vector3> path;
    for (MazeTile* t : manager->_mazeGenerator->GetCorrectTiles())
        path.push_back(t->GetTransform()->Position());
    // GetCorrectTiles gives nothing for a maze that breaks its rules; the hand then stays hidden.
    if (path.empty()) co_return;
    // Each leg of the glide is finished before the next begins, so the hand stays on the road
    // instead of cutting across the grass to the end.
    hand->handMoveTime = secondsPerTile * static_cast<float>(path.size());
    hand->eachPointStayTime = secondsPerTile;
    hand->Owner()->SetActive(true);
    hand->ShowTuto(path);
}

// Every press and every step on the maze is progress: the hand goes and the wait starts again.
void MazeHandHint::Progress() {
    _lastProgress = Time::TimeD();
    HideHand();
}

Routine MazeHandHint::ReturnWhenIdle() {
    auto* manager = GetComponent<MazeGameManager>();
    co_await Wait::Until([manager] { return !manager || manager->HasOpened(); });
    MazeGenerator* generator = manager ? manager->_mazeGenerator.Get() : nullptr;
    if (!generator) co_return;
    // The listeners outlive one run of this routine, so a later Show that starts it again must not
    // add them twice.
    if (!_listening) {
        _listening = true;
        generator->OnPointerDown.AddListener(Ref<Object>(this), [this](MazeTile*) { Progress(); });
        generator->OnTileChanged.AddListener(Ref<Object>(this), [this](MazeTile*, MazeTile*) { Progress(); });
    }
    while (!MazeDone()) {
        co_await Wait::Until([this] { return MazeDone() || Time::TimeD() - _lastProgress >= idleSeconds; });
        if (MazeDone()) break;
        if (!Showing() && !_showing.IsRunning()) _showing = StartRoutine(ShowWhenOpen());
        // Progress and Show both write a new time here, so a changed value ends the wait below and
        // the outer loop counts idleSeconds afresh.
        const double shownAt = _lastProgress;
        co_await Wait::Until([this, shownAt] { return MazeDone() || _lastProgress != shownAt; });
    }
    HideHand();
}

void MazeHandHint::Hide() {
    Progress();
}

void MazeHandHint::HideHand() {
    // Stopped first, because a ShowWhenOpen still waiting for the opening would otherwise turn the
    // hand on later.
    StopRoutine(_showing);
    if (!hand || !hand->Owner()->ActiveSelf()) return;
    hand->ResetMethod();
    hand->Owner()->SetActive(false);
}
