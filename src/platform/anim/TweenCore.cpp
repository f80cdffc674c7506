/*
 * Gives tweens their identity and moves their playheads. Constructing a TweenCore claims a slot in
 * a shared table and destroying it hands the slot back, so Resolve can tell a live id from a stale
 * one. Advance starts a tween on first use, places it through Goto and Render, and runs callbacks
 * through Fire; CompleteNow uses the same path to jump to the end. Since a callback may kill the
 * tween, its state is checked again after each one.
 */
#include "platform/anim/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace tween_detail {
namespace {
struct Slot {
    TweenCore* tween = nullptr;
    uint32_t generation = 0;
};
// Never freed: tweens held by other statics may still unregister during exit.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>{Slot{}};  // slot 0 stays empty: a default id is empty
    return *slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}
int gCallbackDepth = 0;
}  // namespace

int CallbackDepth() {
    return gCallbackDepth;
}

void Fire(const std::function<void()>& fn) {
    if (!fn) return;
    ++gCallbackDepth;
    try {
        fn();
    } catch (const std::exception& e) {
        LogSink::Error(std::string("tween callback failed: ") + e.what());
    } catch (...) {
        LogSink::Error("tween callback failed with an unknown exception");
    }
    // Reached after a caught exception too; a depth left above zero would keep Compact in
    // Tweens.cpp from freeing anything.
    --gCallbackDepth;
}

TweenCore::TweenCore() {
    auto& slots = Slots();
    uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& s = slots[index];
    s.tween = this;
    // Skips 0 on wraparound. A fresh slot gets 1, its destructor makes that 2, and the next tween
    // there gets 3, so the old id no longer matches.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    id = {index, s.generation};
}

TweenCore::~TweenCore() {
    Slot& s = Slots()[id.slot];
    s.tween = nullptr;
    ++s.generation;
    FreeSlots().push_back(id.slot);
}

TweenCore* Resolve(TweenId id) {
    auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    const Slot& s = slots[id.slot];
    if (s.generation != id.generation || !s.tween || s.tween->killed) return nullptr;
    return s.tween;
}

void TweenCore::Goto(double pos, bool loopEnd) {
    const int count = loops == 0 ? 1 : loops;
    int loop = 0;
    float u = 1;
    if (duration <= 0) {
        loop = count > 0 ? count - 1 : 0;
    } else if (count > 0 && pos >= double(duration) * count) {
        loop = count - 1;
    } else {
        double whole = std::floor(std::max(pos, 0.0) / duration);
        whole = std::min(whole, double(1 << 30));
        loop = static_cast<int>(whole);
        // With duration 2 and 3 loops, pos 5 gives loop 2 and u 0.5; pos 6 is caught above and
        // gives loop 2, u 1.
        u = loopEnd ? 1.f : std::clamp(static_cast<float>((pos - whole * duration) / duration), 0.f, 1.f);
    }
    if (loopType == LoopType::Yoyo && (loop & 1)) u = 1 - u;
    Render(loop, u);
}

bool Advance(TweenCore& t, double pos, bool loopEnd) {
    if (t.killed) return false;
    if (t.TargetLost()) return t.killed = true, false;
    if (!t.started) {
        t.started = true;
        t.Startup();
        Fire(t.onStart);
        if (t.killed) return false;
        if (t.TargetLost()) return t.killed = true, false;
    }
    t.position = pos;
    t.Goto(pos, loopEnd);
    if (t.killed) return false;
    if (t.TargetLost()) return t.killed = true, false;
    Fire(t.onUpdate);
    return !t.killed;
}

bool Advance(TweenCore& t, double pos) {
    return Advance(t, pos, false);
}

void CompleteNow(TweenCore& t) {
    if (t.killed) return;
    double full = t.FullDuration();
    bool endless = std::isinf(full);
    // An endless tween has no finite end to jump to, so it stays at its position and draws that
    // loop's end.
    if (!Advance(t, endless ? t.position : full, endless)) return;
    t.killed = true;
    Fire(t.onComplete);
}

}  // namespace tween_detail
