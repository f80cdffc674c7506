/*
 * Queues callbacks under a mutex and runs them in posting order when drained.
 */
#include "platform/core/MainThread.h"

#include <mutex>
#include <vector>

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gPending;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(gMutex);
    gPending.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(gMutex);
        // Callbacks run after the lock is released, so one may call Post; its work waits for the
        // next Drain.
        work.swap(gPending);
    }
    for (auto& fn : work) fn();
}

void MainThread::Clear() {
    std::lock_guard lock(gMutex);
    gPending.clear();
}
