// The spinner's cost: one frame of the game loop while its carousel turns (twelve pictures
// orbiting and facing the camera, their masking triggers switching as they pass the sides).
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "minigames/spinner/SpinnerWheelManager.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "shell/gamehost/GameScreenHandler.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

SpinnerWheelManager* TurningSpinner() {
    ResetBenchWorld();
    BenchStage(true);
    auto templ = Template::Load("templates/Spinner.json");
    if (!templ) return nullptr;
    Instantiate(*templ);
    FrameLoop::Step(kFrame);
    GameScreenHandler::OnSceneReveal.Invoke();
    for (int i = 0; i < 60; ++i) FrameLoop::Step(kFrame);
    return SpinnerWheelManager::Instance();
}

void SpinnerFrameWhileTurning(benchmark::State& state) {
    if (!TurningSpinner()) return state.SkipWithError("the spinner did not load");
    for (auto _ : state) FrameLoop::Step(kFrame);
}
BENCHMARK(SpinnerFrameWhileTurning)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
