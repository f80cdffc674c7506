#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class MazeGameManager;

// The characters of a maze: the animal waiting on the start tile and its home beside the end.
// They react to the child: the animal hops when the path starts, hands over to the travelling
// copy of itself, and the traveller hops along the path and pops into its home, where a star
// of the game screen bursts out.
class MazeCast : public Component {
public:
    float hopHeight = 0.12f;
    float hopSeconds = 0.16f;

    // Bound to the maze's start.
    void Cheer();
    // Bound to the start of the travel: the traveller takes the waiting animal's place.
    void SendOff();
    // Bound to the end of the travel.
    void WelcomeHome();

    static void Reflect(ClassBuilder<MazeCast>& t);

private:
    MazeGameManager* Manager() const;
    Routine HopWhenMade();
};
