#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "platform/anim/Ease.h"
#include "platform/anim/TweenHandle.h"
#include "platform/core/Ref.h"

// The inside of a tween; game code holds TweenHandles and never sees these.
namespace tween_detail {

// One tween or sequence. Its playhead runs from 0 to FullDuration() (the delay comes before it);
// Render draws one point of it: which loop, and how far through that loop (0..1, already
// mirrored for the backward half of a yoyo).
class TweenCore {
public:
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    TweenId id;
    Ref<Object> target;
    bool bound = false;  // has a target, so it dies with it
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Easing::Default;
    float overshoot = Easing::DefaultOvershoot;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    bool killed = false;
    bool started = false;
    bool nested = false;  // owned by a sequence
    double elapsed = 0;   // time since creation, delay included (top level only)
    double position = 0;  // playhead, delay excluded
    std::function<void()> onStart, onUpdate, onComplete;

    bool TargetLost() const { return bound && !target; }
    double FullDuration() const {
        if (duration <= 0) return 0;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return double(duration) * (loops == 0 ? 1 : loops);
    }
    // Playhead to `pos`; `loopEnd` draws the end of the loop that `pos` falls in instead.
    void Goto(double pos, bool loopEnd = false);

    virtual bool IsSequence() const { return false; }
    // First time the playhead reaches the tween: start values are read here.
    virtual void Startup() {}
    virtual void Render(int loop, float u) = 0;
    // Calls `fn` for this tween and every tween nested in it.
    virtual void ForEachNested(const std::function<void(TweenCore&)>& fn) { (void)fn; }
};

// Runs a tween callback. Tweens killed from inside one are freed only after the outermost
// callback returned (CallbackDepth() is 0 again); an exception is logged, not passed on.
void Fire(const std::function<void()>& fn);
int CallbackDepth();

// The live tween behind an id, or null once it finished or was killed.
TweenCore* Resolve(TweenId id);

// Hands a new top-level tween to the tween list; updates start with the next tween update.
TweenId Adopt(std::unique_ptr<TweenCore> tween);
// Takes a not yet started top-level tween out of the list, for a sequence to own.
std::unique_ptr<TweenCore> Withdraw(TweenId id);

// Playhead arithmetic shared by the list and by sequences: starts the tween if it is not
// started, moves it to `pos`, fires its update callback. False when it died on the way.
bool Advance(TweenCore& t, double pos);
bool Advance(TweenCore& t, double pos, bool loopEnd);
// Jumps to the end as if the rest had played in one step, fires the completion callback and
// marks the tween killed. For endless loops, the end of the current loop.
void CompleteNow(TweenCore& t);

}  // namespace tween_detail
