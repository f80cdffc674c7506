// Costs of the object model: creating, updating and destroying 10,000 scene objects with two
// components each, and resuming 10,000 routines in one frame.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "platform/app/FrameLoop.h"
#include "platform/core/Component.h"
#include "platform/core/Json.h"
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
// A single Looper carries all the routines in the benchmark, and they share its ticks.
class Looper : public Component {
public:
    int ticks = 0;
    Routine Loop() {
        // Never finishes: each resume does one increment and suspends again, so the measured cost
        // is almost wholly that of resuming.
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    }
};

constexpr int kObjects = 10000;

std::vector<SceneObject*> Populate() {
    std::vector<SceneObject*> objs;
    // Reserving up front keeps vector growth out of the creation time.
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
        // This reset is timed, but after the first iteration it meets a world already emptied by
        // the untimed reset below, which keeps the teardown of 10,000 objects out of the result.
        ResetBenchWorld();
        benchmark::DoNotOptimize(Populate());
        state.PauseTiming();
        ResetBenchWorld();
        state.ResumeTiming();
    }
    // The count is per iteration, so the library multiplies it by the iterations and divides by
    // the time: 5 ms per pass would show as two million objects per second.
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
        // One frame runs before the timer starts, so the objects being destroyed have already been
        // started and updated.
        FrameLoop::Step(1 / 60.f);
        state.ResumeTiming();
        for (SceneObject* o : objs) Destroy(o);
        // Called directly, not through a frame, so the time covers the destroy requests and their
        // processing without any component updates.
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

// Reading and writing one object of N members (a large prefs file): linear in N.
void JsonObjectMembers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string text = "{";
    // Writes members with distinct keys and six decimals, such as {"k0": 0.000000,"k1": 0.100000}.
    // The text is built before the loop and is not timed.
    for (int i = 0; i < n; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i * 0.1);
    text += "}";
    for (auto _ : state) {
        Json doc = Json::Parse(text);
        benchmark::DoNotOptimize(doc.Dump().size());
    }
    // Counting members as items lets the two sizes be compared: if the cost is linear, items per
    // second stay about the same from 10,000 to 80,000.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(JsonObjectMembers)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
