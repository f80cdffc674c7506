/*
 * Holds callbacks in one queue until a later frame has come and any delay in unscaled seconds has
 * run out. Post stamps each entry with the current frame and a due time. Deliver takes out what is
 * ready, in posting order, and then runs it.
 */
#include "platform/ads/AdCallbacks.h"

#include <vector>

#include "platform/core/Time.h"

namespace {
struct Pending {
    uint64_t postedFrame;
    double due;  // unscaled time
    std::function<void()> fn;
};
std::vector<Pending>& Queue() {
    static std::vector<Pending> q;
    return q;
}

}  // namespace

void AdCallbacks::Deliver() {
    auto& q = Queue();
    if (q.empty()) return;
    const uint64_t frame = Time::FrameCount();
    const double now = Time::UnscaledTimeD();
    // Ready callbacks leave the queue before any runs, because one that calls Post or Clear
    // changes the queue.
    std::vector<std::function<void()>> ready;
    for (size_t i = 0; i < q.size();) {
        if (q[i].postedFrame < frame && q[i].due <= now) {
            ready.push_back(std::move(q[i].fn));
            q.erase(q.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // A callback may post the next one; it waits for a later frame like any other.
    for (auto& fn : ready)
        if (fn) fn();
}

void AdCallbacks::Post(std::function<void()> fn, double delaySeconds) {
    Queue().push_back(
        {Time::FrameCount(), Time::UnscaledTimeD() + (delaySeconds > 0 ? delaySeconds : 0), std::move(fn)});
}

size_t AdCallbacks::Pending() {
    return Queue().size();
}

void AdCallbacks::Clear() {
    Queue().clear();
}
