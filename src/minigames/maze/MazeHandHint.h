#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class FingerTraceTutoScript;

// The hand that shows the way on a maze: once the maze stands at its full size it traces the
// path from the start to the end, over and over, until the child's finger takes the path. When
// the child then makes no progress for `idleSeconds` (stuck, or wandered off), it comes back,
// also on mazes that do not open with it, and goes again at the child's next step.
class MazeHandHint : public Component {
public:
    Ref<FingerTraceTutoScript> hand;  // on the hand's own object, which starts hidden
    bool showHand = false;
    float secondsPerTile = 0.4f;
    float idleSeconds = 5;  // 0: the hand never comes back

    // Bound to the mini-game's start.
    void Show();
    // Bound to the maze's start: the child has it now.
    void Hide();
    bool Showing() const;

    static void Reflect(ClassBuilder<MazeHandHint>& t);

private:
    Routine ShowWhenOpen();
    Routine ReturnWhenIdle();
    void Progress();
    void HideHand();
    bool MazeDone() const;

    RoutineHandle _showing;
    RoutineHandle _watching;
    double _lastProgress = 0;
    bool _listening = false;
};
