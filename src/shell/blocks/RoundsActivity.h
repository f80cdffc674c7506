#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

#include "shell/blocks/ActivityMusic.h"
class StarProgressPanel;

// An activity played as a sequence of rounds (mazes, traced figures, ...): its music, a star of
// the row for every round won, and the end of the sequence celebrated on the game screen. The
// activity itself only says how to find the round the sequence has just loaded.
class RoundsActivity : public Component {
public:
    Ref<StarProgressPanel> stars;
    AudioClipPtr music;

    void Start() override;
    void OnDestroy() override;
    // Picks up each round as the sequence loads it under this object; between two rounds only,
    // so the last one stays on screen once the sequence is over.
    void Update() override;
    // Bound to the sequence's end.
    void Celebrate();

    bool IsComplete() const { return _complete; }
    int RoundsWon() const { return _won; }

    static void Reflect(ClassBuilder<RoundsActivity>& t);

protected:
    // Finds the round the sequence has just loaded under this object and makes its end call
    // RoundWon(); nullptr while there is none yet.
    virtual Component* WatchNewRound() = 0;
    void RoundWon();
    Component* CurrentRound() const { return _round.Get(); }

private:
    Ref<Component> _round;
    int _won = 0;
    bool _complete = false;
    ActivityMusic _music;
};
