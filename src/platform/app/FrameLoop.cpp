#include "platform/app/FrameLoop.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"
#include "platform/core/World.h"

namespace {
struct NamedHook {
    std::string name;
    FrameLoop::Hook hook;
    int order = 0;
};
std::array<std::vector<NamedHook>, 7>& Hooks() {
    static std::array<std::vector<NamedHook>, 7> hooks;
    return hooks;
}
void Run(FramePhase phase) {
    for (auto& h : Hooks()[static_cast<size_t>(phase)]) h.hook();
}
double gFixedAccumulator = 0;
int gFixedSteps = 0;
struct ResetAccumulator {
    ResetAccumulator() {
        World::OnReset([] { gFixedAccumulator = 0; });
    }
} gResetAccumulator;
}  // namespace

void FrameLoop::AddHook(FramePhase phase, std::string name, Hook hook, int order) {
    auto& list = Hooks()[static_cast<size_t>(phase)];
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const NamedHook& h) { return o < h.order; });
    list.insert(at, {std::move(name), std::move(hook), order});
}

int FrameLoop::FixedStepsLastFrame() {
    return gFixedSteps;
}

void FrameLoop::Step(float unscaledDt) {
    SceneManager::SetInFrame(true);
    Time::BeginFrame(unscaledDt);
    MainThread::Drain();

    gFixedSteps = 0;
    gFixedAccumulator += Time::DeltaTime();
    while (gFixedAccumulator + 1e-9 >= Time::FixedDeltaTime()) {
        gFixedAccumulator -= Time::FixedDeltaTime();
        if (gFixedSteps == MaxFixedStepsPerFrame) {
            gFixedAccumulator = 0;
            break;
        }
        Time::BeginFixedStep();
        World::RunFixedUpdates();
        Run(FramePhase::Physics);
        Time::EndFixedStep();
        ++gFixedSteps;
    }

    Run(FramePhase::Input);
    World::RunStarts();
    World::RunUpdates();
    RoutineScheduler::ResumeFrameWaits();
    Timers::Fire();
    Run(FramePhase::Tweens);
    Run(FramePhase::Animation);
    World::RunLateUpdates();
    Run(FramePhase::LateSystems);
    Run(FramePhase::Render);
    RoutineScheduler::ResumeEndOfFrameWaits();
    Run(FramePhase::EndOfFrame);
    World::ProcessDestroys();
    // Loads asked for while a scene is being built wait for the next frame's end.
    SceneManager::ProcessPendingLoads();
    SceneManager::SetInFrame(false);
}
