#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "shell/blocks/ActivityMusic.h"
#include "shell/gamehost/MiniGame.h"

class StarProgressPanel;

// The driving activity around its sequence of drives (the two-lane road, then the hills): its
// music, a star of the row for every drive that reaches its flag, and the end of the whole
// sequence celebrated on the game screen.
class DrivingActivity : public Component {
public:
    Ref<StarProgressPanel> stars;
    AudioClipPtr music;

    void Start() override;
    void OnDestroy() override;
    // Picks up each drive as the sequence loads it under this object.
    void Update() override;
    // Bound to the sequence's end.
    void Celebrate();

    bool IsComplete() const { return _complete; }
    int DrivesFinished() const { return _finished; }
    MiniGame* CurrentDrive() const { return _current.Get(); }

    static void Reflect(ClassBuilder<DrivingActivity>& t);

private:
    Ref<MiniGame> _current;
    int _finished = 0;
    bool _complete = false;
    ActivityMusic _music;
};
