#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

#include "shell/blocks/ActivityMusic.h"
class MazeGameManager;
class StarProgressPanel;

// The maze activity around its sequence of mazes: its music, a star of the row for every maze
// the child solves, and the end of the whole sequence celebrated on the game screen.
class MazeActivity : public Component {
public:
    Ref<StarProgressPanel> stars;
    AudioClipPtr music;

    void Start() override;
    void OnDestroy() override;
    // Picks up each maze as the sequence loads it under this object.
    void Update() override;
    // Bound to the sequence's end.
    void Celebrate();

    bool IsComplete() const { return _complete; }
    int MazesSolved() const { return _solved; }
    // The maze on screen, once the sequence has loaded one.
    MazeGameManager* CurrentMaze() const { return _current.Get(); }

    static void Reflect(ClassBuilder<MazeActivity>& t);

private:
    Ref<MazeGameManager> _current;
    int _solved = 0;
    bool _complete = false;
    ActivityMusic _music;
};
