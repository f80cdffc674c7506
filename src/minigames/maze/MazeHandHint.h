#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class FingerTraceTutoScript;

// The hand that shows the way on a maze: once the maze stands at its full size it traces the
// path from the start to the end, over and over, until the child's finger takes the path.
class MazeHandHint : public Component {
public:
    Ref<FingerTraceTutoScript> hand;  // on the hand's own object, which starts hidden
    bool showHand = false;
    float secondsPerTile = 0.4f;

    // Bound to the mini-game's start.
    void Show();
    // Bound to the maze's start: the child has it now.
    void Hide();

    static void Reflect(ClassBuilder<MazeHandHint>& t);

private:
    Routine ShowWhenOpen();

    RoutineHandle _showing;
    bool _hidden = false;
};
