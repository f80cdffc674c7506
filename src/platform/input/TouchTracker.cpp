/*
 * Turns queued pointer events into one frame's list of touches and the state of three mouse
 * buttons. BeginFrame drops the fingers that ended in the previous frame, then plays the queue in
 * order through Apply, which either consumes an event or refuses it until the next frame. A finger
 * or button begins or ends at most once per frame, so a quick tap spans two frames. Button 0 and
 * the pointer then follow the primary finger, when there is one.
 */
#include "platform/input/TouchTracker.h"

#include <algorithm>
#include <set>

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

namespace {
bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
// The left mouse button gets a key no folded finger id can take.
constexpr long long MouseFingerKey = -1;
constexpr long long MouseButtonKeyBase = -10;
}  // namespace

// The mask keeps finger keys from being negative, so they cannot meet the mouse's: -1 for the left
// button and for moves, -11 for button 1, -12 for button 2.
long long TouchTracker::KeyOf(const PointerEvent& e) {
    if (e.source == PointerSource::Finger) return e.id & 0x3fffffffffffffffLL;
    if (e.action == PointerAction::Move || e.id == 0) return MouseFingerKey;
    return MouseButtonKeyBase - e.id;
}

TouchTracker::Finger* TouchTracker::Find(long long key) {
    for (auto& f : _fingers)
        if (f.key == key) return &f;
    return nullptr;
}

// Ended fingers stay in the list until the next BeginFrame, so their ids are not reused within the
// frame; hidden ones hold -1 and take none. With 0 and 2 in use the answer is 1.
int TouchTracker::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used =
            std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.fingerId == id; });
        if (!used) return id;
    }
}

bool TouchTracker::ApplyButton(const PointerEvent& e) {
    int b = static_cast<int>(e.id);
    if (!Valid(b)) return true;
    // A right press and release queued together show as down in this frame and up in the next: the
    // second change is refused here and replayed.
    if (_buttonChanged[b]) return false;
    bool down = e.action == PointerAction::Down;
    if (_held[b] == down) return true;
    _held[b] = down;
    (down ? _down : _up)[b] = true;
    _buttonChanged[b] = true;
    return true;
}

bool TouchTracker::Apply(const PointerEvent& e, bool multiTouch, bool blocked) {
    if (e.source == PointerSource::Mouse) {
        _pointer = e.position;
        if (e.action != PointerAction::Move && e.id != 0) return ApplyButton(e);
    }
    const long long key = KeyOf(e);
    Finger* f = Find(key);
    switch (e.action) {
        case PointerAction::Down: {
            if (f) return !IsOver(f->phase);  // a repeated down is no news; after a release, a new press
            // With multi-touch off, any finger still down holds off the next, also one the touch
            // block hid: otherwise a second finger would slip in once the block ends.
            bool anyDown = std::any_of(_fingers.begin(), _fingers.end(),
                                       [](const Finger& o) { return !IsOver(o.phase); });
            // Hiding is decided once, at the press, and lasts until the release, so a finger that
            // went down under the block never appears later.
            Finger n{key, -1, blocked || (!multiTouch && anyDown), TouchPhase::Began, e.position, e.position};
            if (!n.hidden) n.fingerId = FreeFingerId();
            n.changed = true;
            if (!n.hidden && !_hasPrimary) _primary = key, _hasPrimary = true;
            _fingers.push_back(n);
            return true;
        }
        case PointerAction::Move:
            if (!f) return true;
            if (f->changed) return false;
            f->position = e.position;
            f->moved = true;
            return true;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (!f) return true;
            if (f->changed) return false;
            f->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            f->position = e.position;
            f->changed = true;
            return true;
    }
    return true;
}

void TouchTracker::BeginFrame(bool multiTouch, bool blocked) {
    std::erase_if(_fingers, [](const Finger& f) { return IsOver(f.phase); });
    // Runs after the erase and before the queue is played, so a new press can become primary in
    // this very frame; fingers already down do not inherit the role.
    if (_hasPrimary && !Find(_primary)) _hasPrimary = false;
    for (auto& f : _fingers) f.previous = f.position, f.moved = false, f.changed = false;
    _down.fill(false), _up.fill(false), _buttonChanged.fill(false);

    // Events of a finger that already changed phase this frame wait, and so does everything
    // after them for the same finger, so each finger's events keep their order.
    std::deque<Pending> later;
    std::set<long long> waiting;
    auto cancel = [&](Finger& f) {
        // With a press and a cancel-all in one frame, the touch shows Began now and the queued
        // CancelOne turns it to Canceled in the next.
        if (waiting.count(f.key) || f.changed) {
            later.push_back({Pending::CancelOne, {}, f.key});
            waiting.insert(f.key);
        } else {
            f.phase = TouchPhase::Canceled;
            f.changed = true;
        }
    };
    for (Pending& p : _queue) {
        if (p.kind == Pending::CancelAll) {
            for (auto& f : _fingers)
                if (!IsOver(f.phase)) cancel(f);
            continue;
        }
        if (p.kind == Pending::CancelOne) {
            if (Finger* f = Find(p.key); f && !IsOver(f->phase)) cancel(*f);
            continue;
        }
        const long long key = KeyOf(p.event);
        if (waiting.count(key) || !Apply(p.event, multiTouch, blocked)) {
            later.push_back(p);
            waiting.insert(key);
        }
    }
    // Held-back events go first next frame, since new ones are appended behind them.
    _queue = std::move(later);

    _touches.clear();
    for (auto& f : _fingers) {
        if (!f.changed)
            f.phase = f.moved && f.position != f.previous ? TouchPhase::Moved : TouchPhase::Stationary;
        if (f.hidden) continue;
        // Down at x 10, move to 30 and up at 40 in one batch give Began with zero delta, then
        // Ended with an x delta of 30.
        Vector2 delta = f.phase == TouchPhase::Began ? Vector2(0, 0) : f.position - f.previous;
        _touches.push_back({f.fingerId, f.position, delta, f.phase});
    }

    if (Finger* p = _hasPrimary ? Find(_primary) : nullptr) {
        _held[0] = !IsOver(p->phase);
        _down[0] = p->phase == TouchPhase::Began;
        _up[0] = IsOver(p->phase);
        _pointer = p->position;
    } else {
        _held[0] = false;
    }
}
