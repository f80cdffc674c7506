#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/anim/Ease.h"

class Object;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended (tweens, not sequences)
};

enum class ShakeRandomness {
    Full,      // every swing strays independently
    Harmonic,  // swings stray in mirrored pairs and half as far: a steadier wobble
};

// Identity of a tween: a slot plus a generation, so a stale handle never reaches a newer tween.
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

namespace tween_detail {
class TweenCore;
}

// The settings and controls every tween handle has. Handles are weak: once the tween finished,
// was killed or died with its target, every call is a harmless no-op and IsActive() is false.
// Settings take effect if made before the tween starts (the frame it was created in).
template <class Self>
class TweenControl {
public:
    Self& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    // An unknown name is logged and leaves the easing as it was.
    Self& SetEase(std::string_view name);
    Self& SetDelay(float seconds);
    // `loops` counts plays; -1 loops forever (not inside a sequence).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the value the tween starts from.
    Self& SetRelative(bool relative = true);
    // True: advances on unscaled time, untouched by Time::TimeScale.
    Self& SetUpdate(bool unscaledTime);
    // The object this tween lives and dies with, and that Tweens::Kill(target) finds.
    Self& SetTarget(Object* target);
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    Self& Pause();
    Self& Play();

    // Stops it where it is, without callbacks; with `complete` it first jumps to the end and
    // fires its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;  // active, started and not paused
    // One loop, or all loops (infinity when endless). Zero for a dead handle.
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;  // playhead, delay excluded
    TweenId Id() const { return _id; }
    explicit operator bool() const { return IsActive(); }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : _id(id) {}
    tween_detail::TweenCore* Core() const;
    Self& Me() { return static_cast<Self&>(*this); }
    TweenId _id;
};

class TweenHandle : public TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : TweenControl(id) {}
};

// A timeline of tweens and callbacks, itself a tween. Items are placed when they are added:
//   Append       after everything so far        Join         at the start of the last item added
//   Insert(t)    at time t                      AppendInterval / PrependInterval  empty time
//   AppendCallback / InsertCallback(t)          a call when the playhead passes that time
// A tween added here must be fresh (created this frame, not in another sequence); the sequence
// owns it from then on and reads its start value when the playhead first reaches it.
class TweenSequence : public TweenControl<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenId id) : TweenControl(id) {}
    operator TweenHandle() const { return TweenHandle(_id); }

    TweenSequence& Append(const TweenHandle& tween);
    TweenSequence& Join(const TweenHandle& tween);
    TweenSequence& Insert(float atTime, const TweenHandle& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float atTime, std::function<void()> fn);
};

extern template class TweenControl<TweenHandle>;
extern template class TweenControl<TweenSequence>;
