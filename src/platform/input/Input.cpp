/*
 * Turns queued key and pointer events into one steady picture of input per frame. The queueing
 * functions offer each key or pointer event to the recorder and store it; BeginFrame lets a
 * playing script add its own, then assembles keys here and has the tracker assemble touches. The
 * getters read the result, so a queued event shows only after the next BeginFrame, while SetKey
 * and Reset act at once.
 */
#include "platform/input/Input.h"

#include <array>
#include <deque>

#include "platform/core/World.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/TouchTracker.h"

namespace {
// Must equal the number of KeyCode enumerators, since the enum value is the array index.
constexpr size_t KeyCount = 4;
struct KeyState {
    std::array<bool, KeyCount> held{}, down{}, up{};
    std::deque<std::pair<KeyCode, bool>> queue;
};
KeyState gKeys;
TouchTracker gTracker;

// A negative value turns into a huge one, so a single comparison with KeyCount guards both ends of
// the arrays.
size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

// Like fingers, a key changes state at most once per frame, so a press and release that both
// arrive between two frames are still seen as a press.
void AssembleKeys() {
    gKeys.down.fill(false);
    gKeys.up.fill(false);
    std::array<bool, KeyCount> changed{};
    std::deque<std::pair<KeyCode, bool>> later;
    for (auto [key, down] : gKeys.queue) {
        size_t i = Index(key);
        if (i >= KeyCount) continue;
        // Must come before the held test: with down, up, down queued, the up waits, and the second
        // down would otherwise match held and be lost.
        if (changed[i]) {
            later.push_back({key, down});
            continue;
        }
        if (gKeys.held[i] == down) continue;
        gKeys.held[i] = down;
        (down ? gKeys.down : gKeys.up)[i] = true;
        changed[i] = true;
    }
    // Leftovers stay ahead of events queued later, which keeps each key's order.
    gKeys.queue = std::move(later);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Index(key) < KeyCount && gKeys.held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return Index(key) < KeyCount && gKeys.down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Index(key) < KeyCount && gKeys.up[Index(key)];
}
// Sets no down or up edge, and a queued event that repeats the state set here is dropped by
// AssembleKeys.
void Input::SetKey(KeyCode key, bool down) {
    if (Index(key) < KeyCount) gKeys.held[Index(key)] = down;
}

int Input::TouchCount() {
    return static_cast<int>(gTracker.Touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = gTracker.Touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::Touches() {
    return gTracker.Touches();
}

bool Input::GetMouseButton(int button) {
    return gTracker.Button(button);
}
bool Input::GetMouseButtonDown(int button) {
    return gTracker.ButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return gTracker.ButtonUp(button);
}
Vector2 Input::MousePosition() {
    return gTracker.PointerPosition();
}

void Input::QueuePointer(const PointerEvent& event) {
    InputRecorder::Record(event);
    gTracker.Queue(event);
}

void Input::QueueKey(KeyCode key, bool down) {
    InputRecorder::RecordKey(key, down);
    gKeys.queue.push_back({key, down});
}

void Input::QueueCancelAll() {
    gTracker.QueueCancelAll();
}

void Input::BeginFrame() {
    // A script stands in for the platform's event pump, so it feeds before the frame is assembled.
    InputScriptPlayer::PlayFrame();
    AssembleKeys();
    gTracker.BeginFrame(_multiTouch, _touchBlocked);
}

void Input::Reset() {
    gKeys = KeyState();
    gTracker.Clear();
    _multiTouch = true;
    _touchBlocked = false;
    InputScriptPlayer::Stop();
}
