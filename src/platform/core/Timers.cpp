/*
 * Keeps a flat list of delayed calls, each holding its target by id and a method name, and runs
 * the due ones in Fire. Cancelling only flags an entry; Fire erases the flagged ones once its
 * calls are done. Due times are in scaled game time, so a time scale of 0 holds them back.
 */
#include "platform/core/Timers.h"

#include <algorithm>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace {
struct Timer {
    ObjectId target;
    std::string method;
    double due;
    float repeat;
    uint64_t setFrame;
    uint64_t serial;
    bool cancelled = false;
};
std::vector<Timer> gTimers;
uint64_t gSerial = 0;
}  // namespace

void Timers::Add(Component* target, const std::string& method, float delay, float repeatRate) {
    if (!target) return;
    // A negative delay counts as 0, and even a zero delay waits a frame, since Fire skips timers
    // whose setFrame is the current one.
    gTimers.push_back({target->Id(), method, Time::TimeD() + std::max(0.f, delay), repeatRate,
                       Time::FrameCount(), ++gSerial});
}

void Timers::Cancel(const Component* target, const std::string& method) {
    for (Timer& t : gTimers)
        if (t.target == target->Id() && t.method == method) t.cancelled = true;
}

void Timers::CancelAll(const Component* target) {
    for (Timer& t : gTimers)
        if (t.target == target->Id()) t.cancelled = true;
}

bool Timers::IsPending(const Component* target, const std::string& method) {
    for (const Timer& t : gTimers)
        if (!t.cancelled && t.target == target->Id() && (method.empty() || t.method == method)) return true;
    return false;
}

void Timers::Fire() {
    double now = Time::TimeD();
    uint64_t frame = Time::FrameCount();
    // Due timers in the order they fall due (ties by the order they were set).
    std::vector<size_t> due;
    for (size_t i = 0; i < gTimers.size(); ++i)
        if (!gTimers[i].cancelled && gTimers[i].due <= now + 1e-6 && gTimers[i].setFrame < frame)
            due.push_back(i);
    std::sort(due.begin(), due.end(), [](size_t a, size_t b) {
        return gTimers[a].due != gTimers[b].due ? gTimers[a].due < gTimers[b].due
                                                : gTimers[a].serial < gTimers[b].serial;
    });
    // A call may add timers and move the vector's storage, so each timer is looked up again by
    // serial just before its turn.
    std::vector<uint64_t> serials;
    for (size_t i : due) serials.push_back(gTimers[i].serial);
    for (uint64_t serial : serials) {
        auto it = std::find_if(gTimers.begin(), gTimers.end(),
                               [serial](const Timer& t) { return t.serial == serial; });
        if (it == gTimers.end() || it->cancelled) continue;
        auto* target = static_cast<Component*>(Object::Resolve(it->target));
        std::string method = it->method;
        if (!target) {
            it->cancelled = true;
            continue;
        }
        // Rescheduled before the call, so the method can cancel its own timer. With repeat 0.5 and
        // due 1.0, now 1.2 gives 1.5; at now 2.0 that is already past, so it becomes 2.5.
        if (it->repeat > 0) {
            it->due += it->repeat;
            if (it->due <= now) it->due = now + it->repeat;  // one call per frame at most
        } else {
            it->cancelled = true;
        }
        ClassDB::Call(target, method);  // may add or cancel timers: `it` is not used after this
    }
    std::erase_if(gTimers, [](const Timer& t) { return t.cancelled; });
}

void Timers::Reset() {
    // gSerial keeps counting, so a Fire still looping cannot match a timer added after the clear.
    gTimers.clear();
}
