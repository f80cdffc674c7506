// Costs of the object model: creating, updating and destroying 10,000 scene objects with two
// components each, and resuming 10,000 routines in one frame.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "platform/app/FrameLoop.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
class Spin : public Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};
class Bob : public Component {
public:
    float t = 0;
    void Update() override {
        t += 0.016f;
        GetTransform()->SetLocalPosition({0, t, 0});
    }
};
class Looper : public Component {
public:
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    }
};

constexpr int kObjects = 10000;

std::vector<SceneObject*> Populate() {
    std::vector<SceneObject*> objs;
    objs.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        SceneObject* o = SceneObject::Create("o");
        o->AddComponent<Spin>();
        o->AddComponent<Bob>();
        objs.push_back(o);
    }
    return objs;
}
}  // namespace

static void BM_CreateObjects(benchmark::State& state) {
    for (auto _ : state) {
        ResetBenchWorld();
        benchmark::DoNotOptimize(Populate());
        state.PauseTiming();
        ResetBenchWorld();
        state.ResumeTiming();
    }
    state.counters["objects/s"] = benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CreateObjects)->Unit(benchmark::kMillisecond);

static void BM_UpdateFrame(benchmark::State& state) {
    ResetBenchWorld();
    Populate();
    FrameLoop::Step(1 / 60.f);  // Start runs once
    for (auto _ : state) FrameLoop::Step(1 / 60.f);
    ResetBenchWorld();
}
BENCHMARK(BM_UpdateFrame)->Unit(benchmark::kMicrosecond);

static void BM_DestroyObjects(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetBenchWorld();
        auto objs = Populate();
        FrameLoop::Step(1 / 60.f);
        state.ResumeTiming();
        for (SceneObject* o : objs) Destroy(o);
        World::ProcessDestroys();
    }
    ResetBenchWorld();
}
BENCHMARK(BM_DestroyObjects)->Unit(benchmark::kMillisecond);

static void BM_RoutinesPerFrame(benchmark::State& state) {
    ResetBenchWorld();
    SceneObject* o = SceneObject::Create("routines");
    auto* l = o->AddComponent<Looper>();
    for (int i = 0; i < kObjects; ++i) l->StartRoutine(l->Loop());
    for (auto _ : state) FrameLoop::Step(1 / 60.f);
    ResetBenchWorld();
}
BENCHMARK(BM_RoutinesPerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
