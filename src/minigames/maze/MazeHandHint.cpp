#include "minigames/maze/MazeHandHint.h"

#include <vector>

#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeTile.h"
#include "shell/tutorials/FingerTraceTutoScript.h"

void MazeHandHint::Reflect(ClassBuilder<MazeHandHint>& t) {
    t.Field("hand", &MazeHandHint::hand)
        .Field("showHand", &MazeHandHint::showHand)
        .Field("secondsPerTile", &MazeHandHint::secondsPerTile)
        .Method("Show", &MazeHandHint::Show)
        .Method("Hide", &MazeHandHint::Hide);
}

void MazeHandHint::Show() {
    if (!showHand || _hidden || !hand) return;
    StopRoutine(_showing);
    _showing = StartRoutine(ShowWhenOpen());
}

Routine MazeHandHint::ShowWhenOpen() {
    auto* manager = GetComponent<MazeGameManager>();
    // Tile positions are only where the finger must go once the opening pop is over.
    co_await Wait::Until([manager] { return !manager || manager->HasOpened(); });
    if (!manager || !manager->_mazeGenerator || !hand || _hidden) co_return;
    std::vector<Vector3> path;
    for (MazeTile* t : manager->_mazeGenerator->GetCorrectTiles())
        path.push_back(t->GetTransform()->Position());
    if (path.empty()) co_return;
    // Each leg of the glide is finished before the next begins, so the hand stays on the road
    // instead of cutting across the grass to the end.
    hand->handMoveTime = secondsPerTile * static_cast<float>(path.size());
    hand->eachPointStayTime = secondsPerTile;
    hand->Owner()->SetActive(true);
    hand->ShowTuto(path);
}

void MazeHandHint::Hide() {
    _hidden = true;
    StopRoutine(_showing);
    if (!hand) return;
    hand->ResetMethod();
    hand->Owner()->SetActive(false);
}
