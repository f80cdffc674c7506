/*
 * Runs coroutines cooperatively, resuming a routine once the wait it last suspended on is over.
 * Launch registers a task and steps it at once; a co_await becomes an awaiter that fills in the
 * task's wait record, and the frame loop's two resume calls test that record and step the tasks
 * that are due. Kill ends a task but leaves the object in the list, marked finished, for Compact
 * to remove when no routine is on the call stack. That delay keeps task pointers usable while
 * routines start and stop one another.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
struct State {
    // Held by pointer so that tasks keep their address when the vector grows; promises, owners and
    // bySerial refer to them.
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::unordered_map<uint64_t, RoutineTask*> bySerial;
    // Starts at 1 because serial 0 stands for no routine.
    uint64_t nextSerial = 1;
    uint64_t endOfFramePasses = 0;
    bool inEndOfFramePass = false;
    std::vector<RoutineTask*> running;  // nested resumes (a routine starting another)
    bool needsCompact = false;
};
State& S() {
    static State s;
    return s;
}

bool Satisfied(const RoutineWait& w, bool endOfFramePass) {
    using K = RoutineWait::Kind;
    // A wait begun during pass 5 records 5 and is due in pass 6; one begun before that pass
    // records 4 and is due in pass 5.
    if (w.kind == K::EndOfFrame) return endOfFramePass && S().endOfFramePasses > w.endOfFramePass;
    if (endOfFramePass) return false;
    // Tested ahead of the switch, so a condition or KeepWaiting is not even called in the frame
    // its wait began.
    if (Time::FrameCount() <= w.frame) return false;
    switch (w.kind) {
        case K::None:
        case K::Frame:
            return true;
        // A whisker of slack: frame times summed in floats fall just short of round deadlines.
        case K::Seconds:
            return Time::TimeD() + 1e-6 >= w.deadline;
        case K::UnscaledSeconds:
            return Time::UnscaledTimeD() + 1e-6 >= w.deadline;
        case K::Until:
            // An empty condition counts as met, so the routine goes on instead of hanging.
            return !w.condition || w.condition();
        case K::While:
            return !w.condition || !w.condition();
        case K::Custom:
            return !w.custom || !w.custom->KeepWaiting();
        case K::Other:
            return !RoutineScheduler::IsRunning(w.other);
        case K::EndOfFrame:
            break;
    }
    return true;
}
// Like Update, a routine no longer runs once its object waits to be destroyed.
bool OwnerGoing(const RoutineTask& t) {
    return t.owner && t.owner->Owner() && t.owner->Owner()->IsDestroyRequested();
}
}  // namespace

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::IsRunning(_serial);
}

RoutineTask* RoutineScheduler::Current() {
    return S().running.empty() ? nullptr : S().running.back();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    return Launch(owner, routine.Release(), nullptr);
}

RoutineHandle RoutineScheduler::Start(Component* owner, std::function<Routine()> factory) {
    if (!factory) return {};
    // The closure must reach its final address before it is called: a lambda coroutine reads its
    // captures through the closure object, not from its own frame.
    auto keep = std::make_unique<std::function<Routine()>>(std::move(factory));
    Routine r = (*keep)();
    return Launch(owner, r.Release(), std::move(keep));
}

RoutineHandle RoutineScheduler::Launch(Component* owner, Routine::Handle h,
                                       std::unique_ptr<std::function<Routine()>> keepAlive) {
    if (!h) return {};
    State& s = S();
    auto task = std::make_unique<RoutineTask>();
    task->serial = s.nextSerial++;
    task->owner = owner;
    task->stack.push_back(h);
    task->keepAlive = std::move(keepAlive);
    // Awaiters find the task through the promise, so this has to precede the first Step; otherwise
    // await_suspend would record no wait.
    h.promise().task = task.get();
    RoutineTask* t = task.get();
    s.tasks.push_back(std::move(task));
    s.bySerial[t->serial] = t;
    if (owner) owner->_routines.push_back(t);
    Step(*t);
    // The routine may already have ended inside Step. Kill leaves the task object in place, so its
    // serial can still be read, and the handle then reports not running.
    return RoutineHandle(t->serial);
}

void RoutineScheduler::Step(RoutineTask& task) {
    if (task.finished || task.stack.empty()) return;
    State& s = S();
    task.running = true;
    s.running.push_back(&task);
    // Resumes the innermost frame. A child awaited in there is pushed and entered within this same
    // call, so the top of the stack may be a different frame on return.
    task.stack.back().resume();
    s.running.pop_back();
    task.running = false;
    // A finished frame hands control back to the routine that awaited it on the next frame.
    while (!task.stack.empty() && task.stack.back().done()) {
        // With A awaiting B and B done, B is destroyed and A gets a wait for the current frame, so
        // A continues a frame later even if B itself never waited.
        task.stack.back().destroy();
        task.stack.pop_back();
        // An exception in a child ends the whole task; the parent is not resumed and cannot catch
        // it.
        if (task.faulted) break;
        if (!task.stack.empty()) {
            task.wait = RoutineWait{RoutineWait::Kind::Frame, Time::FrameCount()};
            break;
        }
    }
    // A stop requested while the routine was executing takes effect here, now that running is
    // false.
    if (task.stack.empty() || task.faulted || task.stopRequested) Kill(task);
}

void RoutineScheduler::Kill(RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {  // stopped from inside itself: its frame is still on the call stack
        task.stopRequested = true;
        return;
    }
    // Set before the frames go, so a destructor that stops this same task again returns at the
    // first check.
    task.finished = true;
    // Destroying frames runs their locals' destructors, which may stop other routines.
    auto frames = std::move(task.stack);
    task.stack.clear();
    // Innermost first, since a child frame may hold references to locals of the frame that awaited
    // it.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
    // Releases the stored condition and any shared wait object now instead of at Compact.
    task.wait = {};
    if (task.owner) {
        auto& list = task.owner->_routines;
        list.erase(std::remove(list.begin(), list.end(), &task), list.end());
        task.owner = nullptr;
    }
    S().bySerial.erase(task.serial);
    S().needsCompact = true;
}

void RoutineScheduler::Stop(uint64_t serial) {
    auto it = S().bySerial.find(serial);
    if (it != S().bySerial.end()) Kill(*it->second);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    if (!owner) return;
    auto list = owner->_routines;  // Kill edits the owner's list
    for (RoutineTask* t : list) Kill(*t);
}

bool RoutineScheduler::IsRunning(uint64_t serial) {
    if (serial == 0) return false;
    auto it = S().bySerial.find(serial);
    // A routine that stopped itself stays in the map until its Step ends, hence the stopRequested
    // test.
    return it != S().bySerial.end() && !it->second->finished && !it->second->stopRequested;
}

size_t RoutineScheduler::Count() {
    return S().bySerial.size();
}

void RoutineScheduler::ResumeFrameWaits() {
    Resume(false);
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    // Has to come before Resume: Satisfied needs the counter above the value a wait recorded.
    ++S().endOfFramePasses;
    Resume(true);
}

void RoutineScheduler::Resume(bool endOfFramePass) {
    State& s = S();
    size_t n = s.tasks.size();  // routines started during this pass began this frame
    for (size_t i = 0; i < n; ++i) {
        // Looked up by index each time because Step may append tasks and move the vector's
        // storage.
        RoutineTask* t = s.tasks[i].get();
        // Satisfied comes last so that conditions of finished tasks, or of tasks whose owner is
        // going away, are not called.
        if (t->finished || t->running || OwnerGoing(*t) || !Satisfied(t->wait, endOfFramePass)) continue;
        Step(*t);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    State& s = S();
    // Further up the call stack a Step or Resume may still be using task pointers and indices, so
    // the flag stays set for a later pass.
    if (!s.needsCompact || !s.running.empty()) return;
    s.needsCompact = false;
    std::erase_if(s.tasks, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

void RoutineScheduler::Reset() {
    State& s = S();
    for (auto& t : s.tasks) Kill(*t);
    s.tasks.clear();
    s.bySerial.clear();
    // nextSerial is not rewound, so a handle kept from before the reset cannot match a new
    // routine.
    s.endOfFramePasses = 0;
    s.needsCompact = false;
}

// ---- promise and awaiters ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();  // never started
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception in flight so that its message can be read.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner =
        task && task->owner ? task->owner->TypeName() + " on '" + task->owner->Name() + "'" : "engine";
    LogSink::Error("routine of " + owner + " stopped by an exception: " + what);
    // The coroutine then suspends at its final point, where Step finds it done and sees this flag.
    if (task) task->faulted = true;
}

void Routine::WaitAwaiter::await_suspend(Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    // A blank record keeps the last wait's deadline, condition or shared object from carrying
    // over; arm then fills in the new kind.
    task->wait = RoutineWait{};
    task->wait.frame = Time::FrameCount();
    arm(*task);
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineTask* task = parent.promise().task;
    // The child joins the parent's task instead of getting its own, so both share one serial,
    // owner and wait record, and stopping the task ends both.
    child.promise().task = task;
    task->stack.push_back(child);
    return child;  // runs the child at once, up to its first wait
}

using WA = Routine::WaitAwaiter;
using K = RoutineWait::Kind;

WA Routine::promise_type::await_transform(Wait::Seconds w) {
    return {[w](RoutineTask& t) {
        t.wait.kind = K::Seconds;
        // Worked out on suspension, not when the descriptor is made: at time 10, half a second
        // gives a deadline of 10.5.
        t.wait.deadline = Time::TimeD() + w.seconds;
    }};
}
WA Routine::promise_type::await_transform(Wait::UnscaledSeconds w) {
    return {[w](RoutineTask& t) {
        t.wait.kind = K::UnscaledSeconds;
        t.wait.deadline = Time::UnscaledTimeD() + w.seconds;
    }};
}
WA Routine::promise_type::await_transform(Wait::NextFrame) {
    return {[](RoutineTask& t) { t.wait.kind = K::Frame; }};
}
WA Routine::promise_type::await_transform(Wait::EndOfFrame) {
    return {[](RoutineTask& t) {
        t.wait.kind = K::EndOfFrame;
        // Asked for during the end-of-frame pass itself, it means the next frame's end.
        t.wait.endOfFramePass = S().endOfFramePasses;
    }};
}
WA Routine::promise_type::await_transform(Wait::Until w) {
    return {[c = std::move(w.condition)](RoutineTask& t) {
        t.wait.kind = K::Until;
        t.wait.condition = c;
    }};
}
WA Routine::promise_type::await_transform(Wait::While w) {
    return {[c = std::move(w.condition)](RoutineTask& t) {
        t.wait.kind = K::While;
        t.wait.condition = c;
    }};
}
WA Routine::promise_type::await_transform(CustomWait& w) {
    return {[&w](RoutineTask& t) {
        t.wait.kind = K::Custom;
        // Not owned: the caller must keep the object alive until the wait is over.
        t.wait.custom = &w;
        w.Begin();
    }};
}
WA Routine::promise_type::await_transform(std::shared_ptr<CustomWait> w) {
    return {[w](RoutineTask& t) {
        t.wait.kind = K::Custom;
        t.wait.custom = w.get();
        // Shares ownership for the length of the wait, while Satisfied reads the raw pointer. A
        // null pointer counts as a wait that is over.
        t.wait.customOwned = w;
        if (w) w->Begin();
    }};
}
WA Routine::promise_type::await_transform(RoutineHandle other) {
    return {[other](RoutineTask& t) {
        t.wait.kind = K::Other;
        // An empty or finished handle is not running, so waiting on it lasts just until the next
        // frame.
        t.wait.other = other.Serial();
    }};
}
Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // Ownership moves to the task's stack, or the Routine's destructor would destroy the frame as
    // well. An empty Routine gives a null child, which await_ready passes without suspending.
    return {child.Release()};
}
