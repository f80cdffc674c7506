#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, UnscaledSeconds, EndOfFrame, Until, While, Custom, Other };
    Kind kind = Kind::None;
    uint64_t frame = 0;  // frame in which the wait began; it is never satisfied in that frame
    uint64_t endOfFramePass = 0;
    double deadline = 0;
    std::function<bool()> condition;
    CustomWait* custom = nullptr;
    std::shared_ptr<CustomWait> customOwned;
    uint64_t other = 0;  // serial of the awaited routine
};

// One started routine: a stack of coroutine frames (a routine awaiting another runs it on top).
struct RoutineTask {
    uint64_t serial = 0;
    Component* owner = nullptr;  // null for routines the engine runs itself
    std::vector<Routine::Handle> stack;
    RoutineWait wait;
    std::unique_ptr<std::function<Routine()>> keepAlive;  // a lambda's captures outlive its frames
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool faulted = false;
};

class RoutineScheduler {
public:
    // Starts at once and runs up to the first wait. `owner` may be null.
    static RoutineHandle Start(Component* owner, Routine routine);
    static RoutineHandle Start(Component* owner, std::function<Routine()> factory);
    static void Stop(uint64_t serial);
    static void StopAllOf(Component* owner);
    static bool IsRunning(uint64_t serial);
    static size_t Count();

    // Frame loop side.
    static void ResumeFrameWaits();
    static void ResumeEndOfFrameWaits();
    static void Reset();

    static RoutineTask* Current();

private:
    static RoutineHandle Launch(Component* owner, Routine::Handle h,
                                std::unique_ptr<std::function<Routine()>> keepAlive);
    static void Resume(bool endOfFramePass);
    static void Step(RoutineTask& task);
    static void Kill(RoutineTask& task);
    static void Compact();
};
