/*
 * Implements the handle calls that game code chains on tweens and sequences. A handle stores just
 * an id, and each call resolves it afresh, so a call on a finished or killed tween does nothing,
 * and setters still return the handle for chaining. Setters write straight into the TweenCore,
 * where the update loop picks the values up later. The sequence calls work out a start time and
 * pass the tween's id to the SequenceCore.
 */
#include "platform/anim/TweenHandle.h"

#include <limits>
#include <string>

#include "platform/anim/SequenceCore.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"

using namespace tween_detail;

template <class Self>
TweenCore* TweenControl<Self>::Core() const {
    return Resolve(_id);
}

namespace {
// Timing belongs to the sequence once a tween is nested in one, or to the past once it started.
bool CanRetime(const TweenCore* t, const char* what) {
    // A dead handle is refused without a warning; only a live tween that is nested or started is
    // worth logging.
    if (!t) return false;
    if (t->nested || t->started) {
        LogSink::Warning(std::string("tween: ") + what + " ignored on a tween that " +
                         (t->nested ? "is in a sequence" : "has started"));
        return false;
    }
    return true;
}
}  // namespace

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float overshoot) {
    if (auto* t = Core()) {
        t->ease = ease;
        t->overshoot = overshoot;
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetEase(std::string_view name) {
    auto ease = Easing::Parse(name);
    if (!ease) {
        // Core() is asked again here because the handle may be dead, and then there is no current
        // easing to name.
        LogSink::Warning("tween: unknown easing \"" + std::string(name) + "\"; keeping " +
                         (Core() ? Easing::Name(Core()->ease) : "the default"));
        return Me();
    }
    return SetEase(*ease);
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    // The comparison also turns a negative delay into 0. The pointer may be null here, which
    // CanRetime rejects before the write.
    if (auto* t = Core(); CanRetime(t, "SetDelay")) t->delay = seconds > 0 ? seconds : 0;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
    if (auto* t = Core(); CanRetime(t, "SetLoops")) {
        // Stored loops are therefore -1 or at least 1: -5 becomes -1 and 0 becomes 1.
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
        if (type == LoopType::Incremental && t->IsSequence()) {
            LogSink::Warning("tween: a sequence loops incrementally as a restart");
            t->loopType = LoopType::Restart;
        }
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetRelative(bool relative) {
    // Unlike the timing setters, this drops a late call without a warning.
    if (auto* t = Core(); t && !t->started) t->relative = relative;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(bool unscaledTime) {
    // Tweens::Update picks the clock each frame, so a top-level tween can switch midway; time
    // already elapsed is kept.
    if (auto* t = Core()) t->unscaled = unscaledTime;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(Object* target) {
    if (auto* t = Core()) {
        t->target = Ref<Object>(target);
        // Kept apart from the reference so that TargetLost can tell a tween that never had a
        // target from one whose target died. Passing null unbinds the tween, which then outlives
        // its former target.
        t->bound = target != nullptr;
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnStart(std::function<void()> fn) {
    if (auto* t = Core()) t->onStart = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnUpdate(std::function<void()> fn) {
    if (auto* t = Core()) t->onUpdate = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> fn) {
    // There is one callback per event: a second call replaces the first.
    if (auto* t = Core()) t->onComplete = std::move(fn);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Pause() {
    // Update skips a paused tween before adding frame time, so pausing during the delay holds the
    // delay as well.
    if (auto* t = Core()) t->paused = true;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Play() {
    if (auto* t = Core()) t->paused = false;
    return Me();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    TweenCore* t = Core();
    if (!t) return;
    // May run onUpdate and onComplete, and onStart too if the tween had not started. The pointer
    // stays usable afterwards because killing only marks the tween; Compact frees it later.
    if (complete) CompleteNow(*t);
    t->killed = true;
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
    const TweenCore* t = Core();
    return t && !t->TargetLost();
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    const TweenCore* t = Core();
    // False during the delay, since started is set by the first Advance after it.
    return t && !t->TargetLost() && t->started && !t->paused;
}

template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
    const TweenCore* t = Core();
    if (!t) return 0;
    // A 0.5 s tween with 4 loops gives 2 with loops and 0.5 without. The delay is not counted in
    // either.
    return includeLoops ? static_cast<float>(t->FullDuration()) : t->duration;
}

template <class Self>
float TweenControl<Self>::Elapsed() const {
    const TweenCore* t = Core();
    return t ? static_cast<float>(t->position) : 0.f;
}

// The member bodies are visible only in this source file, so both handle types are instantiated
// here to match the extern declarations in the header. A further handle type needs its own line,
// or it will not link.
template class TweenControl<TweenHandle>;
template class TweenControl<TweenSequence>;

namespace {
SequenceCore* AsSequence(TweenId id) {
    TweenCore* t = Resolve(id);
    // The IsSequence check is what makes the static_cast valid. Dead ids and plain tweens give
    // null, which turns the sequence calls below into no-ops.
    return t && t->IsSequence() ? static_cast<SequenceCore*>(t) : nullptr;
}
}  // namespace

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    // If the sequence is gone, the tween is not handed over: it stays in the top-level list and
    // plays on its own.
    if (auto* s = AsSequence(_id)) {
        const double at = s->End();
        s->Add(tween.Id(), at);
    }
    return *this;
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
    // After Append(a) at 2 s, Join(b) starts b at 2 s as well, however long a is.
    if (auto* s = AsSequence(_id)) s->Add(tween.Id(), s->lastAt);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atTime, const TweenHandle& tween) {
    // Times before the start of the sequence are clamped to 0.
    if (auto* s = AsSequence(_id)) s->Add(tween.Id(), atTime > 0 ? atTime : 0);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* s = AsSequence(_id)) s->AddInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (auto* s = AsSequence(_id)) s->Prepend(seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = AsSequence(_id)) s->AddCallback(s->End(), std::move(fn));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (auto* s = AsSequence(_id)) s->AddCallback(atTime > 0 ? atTime : 0, std::move(fn));
    return *this;
}
