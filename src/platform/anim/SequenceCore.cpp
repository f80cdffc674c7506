/*
 * Runs a timeline of nested tweens and callbacks as one tween. Items are collected before the
 * start, with the total duration growing as they come in, and Startup sorts them by time. Render
 * converts loop progress to a time on the timeline, and MoveTo carries the playhead there,
 * advancing the children and firing callbacks on the way. User code called from there may kill the
 * sequence, so `killed` is checked again after such calls.
 */
#include "platform/anim/SequenceCore.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace tween_detail {
namespace {
// Frame times add up in float steps; items due within this of the playhead count as reached.
constexpr double Slack = 1e-5;
}  // namespace

bool SequenceCore::Add(TweenId childId, double at) {
    if (started || nested) {
        LogSink::Warning(
            "tween sequence: items can only be added before it starts and while it is not nested");
        return false;
    }
    TweenCore* child = Resolve(childId);
    if (!child) {
        LogSink::Warning("tween sequence: the tween to add is no longer active");
        return false;
    }
    // These checks come before Withdraw, so a refused tween stays with its present owner.
    if (child == this || child->nested || child->started) {
        LogSink::Warning("tween sequence: only a fresh tween that is in no other sequence can be added");
        return false;
    }
    // An endless child would leave the sequence without a finite end.
    if (child->loops < 0) {
        LogSink::Warning("tween sequence: a nested tween cannot loop forever; it plays once");
        child->loops = 1;
    }
    std::unique_ptr<TweenCore> owned = Withdraw(childId);
    if (!owned) return false;
    owned->nested = true;
    // The child's delay counts towards the end: at 1 with delay 0.5 and full duration 2, the
    // sequence reaches at least 3.5.
    const double end = at + owned->delay + owned->FullDuration();
    _items.push_back({at, std::move(owned), {}});
    duration = static_cast<float>(std::max<double>(duration, end));
    lastAt = at;
    return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
    if (started || nested) {
        LogSink::Warning(
            "tween sequence: callbacks can only be added before it starts and while it is not nested");
        return;
    }
    // A null tween marks the item as a callback; MoveTo and ForEachNested tell the two kinds apart
    // by it.
    _items.push_back({at, nullptr, std::move(fn)});
    duration = static_cast<float>(std::max<double>(duration, at));
    lastAt = at;
}

void SequenceCore::AddInterval(double seconds) {
    if (started || nested) return;
    // Taken before the duration grows, so a joined item lands where the gap begins: after 0.5 s
    // added to a length of 2, lastAt is 2 and the end 2.5.
    lastAt = duration;
    duration += static_cast<float>(std::max(seconds, 0.0));
}

void SequenceCore::Prepend(double seconds) {
    if (started || nested) return;
    seconds = std::max(seconds, 0.0);
    // Shifting every item by the same amount keeps their spacing and opens the gap at time 0.
    for (Item& i : _items) i.at += seconds;
    duration += static_cast<float>(seconds);
    lastAt += seconds;
}

void SequenceCore::Startup() {
    // MoveTo relies on time order. The stable sort keeps items with equal times in the order they
    // were added.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceCore::ForEachNested(const std::function<void(TweenCore&)>& fn) {
    for (Item& i : _items)
        if (i.tween) {
            // A nested sequence is visited before its own children.
            fn(*i.tween);
            i.tween->ForEachNested(fn);
        }
}

void SequenceCore::Render(int loop, float u) {
    const double local = Easing::Evaluate(ease, u, overshoot) * duration;
    // On a loop change the old pass is completed first, so that its remaining items are not
    // skipped. A negative _local means nothing has been drawn yet.
    if (_local >= 0 && loop != _loop) {
        if (loopType == LoopType::Yoyo) {
            // Finish the pass that was under way, then turn.
            MoveTo((_loop & 1) ? 0.0 : double(duration));
        } else {
            MoveTo(duration);
            if (killed) return;
            Rewind();
        }
        if (killed) return;
    }
    _loop = loop;
    MoveTo(local);
}

void SequenceCore::MoveTo(double to) {
    const bool forward = to >= _local;
    const double from = _local;
    const size_t n = _items.size();
    for (size_t k = 0; k < n; ++k) {
        // Going backward the items are taken last to first, so where tweens share a property the
        // earliest one writes last and its value stands.
        Item& item = _items[forward ? k : n - 1 - k];
        if (!item.tween) {
            // Callbacks fire only on the way forward. The initial playhead of -1 lets one placed
            // at time 0 count as crossed.
            if (forward && from < item.at && item.at <= to + Slack) {
                Fire(item.callback);
                if (killed) return;
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (child.killed) continue;
        const double begin = item.at + child.delay, full = child.FullDuration();
        // A child whose time has not come is left unstarted, so it does not read its start value
        // too early.
        if (!child.started && to + Slack < begin) continue;
        // Position inside the child, snapped to its end when within Slack. With begin 1 and full
        // 2, a playhead at 2.5 gives 1.5 and one at 2.999995 gives 2.
        const double pos = to - begin + Slack >= full ? full : std::clamp(to - begin, 0.0, full);
        // An unchanged position is not drawn again, which keeps a finished child from overwriting
        // later ones.
        if (child.started && pos == item.lastPos) continue;
        if (!Advance(child, pos)) continue;
        item.lastPos = pos;
        // Falling back below the end clears the flag, so the next forward crossing calls
        // onComplete again.
        if (pos < full)
            item.completed = false;
        else if (forward && !item.completed) {
            item.completed = true;
            Fire(child.onComplete);
        }
        if (killed) return;
    }
    _local = to;
}

void SequenceCore::Rewind() {
    // Last to first, for the same reason as a backward move: after moves 0 to 1 and 1 to 2 on one
    // property, the writes are 1 and then 0.
    for (size_t k = _items.size(); k-- > 0;) {
        Item& item = _items[k];
        if (!item.tween || !item.tween->started || item.tween->killed) continue;
        if (!Advance(*item.tween, 0)) continue;
        item.lastPos = 0;
        item.completed = false;
    }
    // Back to the undrawn state, so that callbacks at time 0 fire in the next loop too.
    _local = -1;
}

}  // namespace tween_detail
