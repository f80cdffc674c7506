/*
 * Runs one frame by calling the modules in a fixed order, with a fixed-rate physics loop inside
 * the variable-rate frame. The frame's time is set first, since the fixed steps draw on
 * Time::DeltaTime; input, game code, animation and layout follow, then drawing, then destroys and
 * scene loads. Between frames this code keeps the simulation time not yet used, the count of steps
 * last run and an optional observer.
 */
#include "platform/app/FrameLoop.h"

#include "platform/ads/AdCallbacks.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/MainThread.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Timers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/paint/StrokeInputController.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/AmbientMotion.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {
// Game time in seconds that has passed but has not been simulated; a remainder shorter than one
// step carries over to the next frame.
double gFixedAccumulator = 0;
int gFixedSteps = 0;
FrameLoop::StepObserver gObserver = nullptr;

void Note(const char* step) {
    if (gObserver) gObserver(step);
}

// With a fixed step of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s for the next
// frame; a frame of 0.01 s after that makes 0.02 s and runs one.
void FixedSteps() {
    gFixedSteps = 0;
    gFixedAccumulator += Time::DeltaTime();
    // The small tolerance lets a step run when rounding leaves the sum a hair short of a whole
    // step.
    while (gFixedAccumulator + 1e-9 >= Time::FixedDeltaTime()) {
        gFixedAccumulator -= Time::FixedDeltaTime();
        // Reached when a ninth step is due. The whole backlog is thrown away, so after a hitch the
        // simulation loses time instead of catching up over later frames.
        if (gFixedSteps == FrameLoop::MaxFixedStepsPerFrame) {
            gFixedAccumulator = 0;
            break;
        }
        Time::BeginFixedStep();
        Note("fixedUpdate");
        World::RunFixedUpdates();
        Note("physics");
        Physics2D::FixedStep();
        Time::EndFixedStep();
        ++gFixedSteps;
    }
}
}  // namespace

int FrameLoop::FixedStepsLastFrame() {
    return gFixedSteps;
}

// The observer and the last step count stay as they are.
void FrameLoop::Reset() {
    gFixedAccumulator = 0;
}

void FrameLoop::SetStepObserver(StepObserver observer) {
    gObserver = observer;
}

void FrameLoop::Step(float unscaledDt) {
    SceneManager::SetInFrame(true);
    Time::BeginFrame(unscaledDt);
    MainThread::Drain();
    FixedSteps();

    Note("input");
    AdCallbacks::Deliver();
    Input::BeginFrame();
    AudioMixer::AdvanceWithoutDevice();
    StrokeInputController::FollowStrokes();
    EventSystem::RouteFrame();
    StrokeInputController::BeginStrokes();

    Note("start");
    World::RunStarts();
    Note("update");
    World::RunUpdates();
    Note("routines");
    RoutineScheduler::ResumeFrameWaits();
    Note("timers");
    Timers::Fire();
    Note("tweens");
    AmbientMotion::BeginFrame();
    Tweens::Update();
    Note("animation");
    Animator::AdvanceAll();
    Note("lateUpdate");
    World::RunLateUpdates();
    Canvas::ForceUpdateCanvases();
    // A finger on the glass or a tween in flight (answers to touches are tweens) keeps the
    // window at its full rate, also where they move something whose idle motion is ambient.
    if (Input::TouchCount() > 0 || Tweens::ActiveCount() > 0) Renderer::NoteLively();
    Note("render");
    Renderer::RenderFrame();
    Note("endOfFrame");
    // The frame has been drawn but EndFrame has not run yet, so routines that waited for the end
    // of the frame resume between the two.
    RoutineScheduler::ResumeEndOfFrameWaits();
    Renderer::EndFrame();
    Note("destroy");
    // Destroys run before the loads and the release below, so unused assets are looked for once
    // this frame's destroyed objects have been dealt with.
    World::ProcessDestroys();
    // Loads asked for while a scene is being built wait for the next frame's end.
    if (SceneManager::ProcessPendingLoads()) ReleaseUnusedAssets();
    SceneManager::SetInFrame(false);
}
