#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class FingerTraceTutoScript;
class ParticleSystem;
class TraceInput;

// One figure as a mini-game: it says the figure's name, lets the hand show the way along the
// piece to trace next, answers every touch (a wiggle of the brush where the child missed it, a
// little sound where the finger slipped off), and once the figure is whole it lights the whole
// picture, sparkles and ends the mini-game.
class TraceFigureGame : public Component {
public:
    Ref<TraceInput> input;
    Ref<FingerTraceTutoScript> hand;
    Ref<ParticleSystem> sparkle;
    Ref<Transform> picture;
    AudioClipPtr nameVoice;
    AudioClipPtr pieceDone;
    AudioClipPtr slipSound;
    AudioClipPtr missSound;
    float handSecondsPerUnit = 0.35f;
    // Idle seconds after which the hand shows the way again.
    float handAgainAfter = 4;
    float endDelay = 1.6f;
    ::Event<> onFigureComplete;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Bound to the mini-game's start: the name, then the hand.
    void Begin();
    void ShowHand();
    void HideHand();

    bool Started() const { return _started; }
    bool Complete() const { return _complete; }
    // The rest of the current piece, from the brush to its end, in world space.
    std::vector<Vector3> RemainingPiece() const;

    static void Reflect(ClassBuilder<TraceFigureGame>& t);

private:
    void Play(const AudioClipPtr& clip);
    void OnComplete();

    bool _started = false;
    bool _complete = false;
    bool _handShown = false;
    float _idle = 0;
    bool _touchBegan = false;
};
