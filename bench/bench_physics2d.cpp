// Costs of 2D physics at the sizes an activity reaches and well past them: a physics step with a
// pile of falling crates, trigger zones swept by colliders moved through transforms (the tween
// case, which tests every trigger against the broad phase each step), and the pointer hit test
// the event system runs per touch.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr float kStep = 0.02f;

SceneObject* At(float x, float y) {
    SceneObject* o = SceneObject::Create("o");
    o->GetTransform()->SetPosition({x, y, 0});
    return o;
}

// N crates dropped in columns onto a floor; measured once they are tumbling.
void BM_StepFallingPile(benchmark::State& state) {
    ResetBenchWorld();
    int n = static_cast<int>(state.range(0));
    At(0, -1)->AddComponent<BoxCollider2D>()->size = {60, 1};
    for (int i = 0; i < n; ++i) {
        SceneObject* o = At(static_cast<float>(i % 20) * 1.5f - 15, 1 + static_cast<float>(i / 20) * 1.2f);
        o->AddComponent<Rigidbody2D>();
        if (i % 2)
            o->AddComponent<CircleCollider2D>();
        else
            o->AddComponent<BoxCollider2D>();
    }
    for (int i = 0; i < 25; ++i) Physics2D::Simulate(kStep);
    for (auto _ : state) Physics2D::Simulate(kStep);
    state.SetItemsProcessed(state.iterations() * n);
    ResetBenchWorld();
}
BENCHMARK(BM_StepFallingPile)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// N trigger zones in a grid and N plain colliders moved by setting their transforms every step.
void BM_StepMovedThroughTriggers(benchmark::State& state) {
    ResetBenchWorld();
    int n = static_cast<int>(state.range(0));
    std::vector<Transform*> movers;
    for (int i = 0; i < n; ++i) {
        float x = static_cast<float>(i % 16) * 2, y = static_cast<float>(i / 16) * 2;
        At(x, y)->AddComponent<BoxCollider2D>()->isTrigger = true;
        SceneObject* m = At(x, y);
        m->AddComponent<CircleCollider2D>()->radius = 0.3f;
        movers.push_back(m->GetTransform());
    }
    float t = 0;
    for (auto _ : state) {
        t += kStep;
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->SetLocalPosition(
                {static_cast<float>(i % 16) * 2 + std::sin(t + i), static_cast<float>(i / 16) * 2, 0});
        Physics2D::Simulate(kStep);
    }
    state.SetItemsProcessed(state.iterations() * n);
    ResetBenchWorld();
}
BENCHMARK(BM_StepMovedThroughTriggers)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// The event system's hit test over N colliders (boxes, circles, concave polygons), nothing moved.
void BM_OverlapPointAll(benchmark::State& state) {
    ResetBenchWorld();
    int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = At(static_cast<float>(i % 20) * 0.8f, static_cast<float>(i / 20) * 0.8f);
        if (i % 3 == 0)
            o->AddComponent<BoxCollider2D>();
        else if (i % 3 == 1)
            o->AddComponent<CircleCollider2D>();
        else
            o->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}};
    }
    int k = 0;
    size_t hits = 0;
    for (auto _ : state) {
        Vector2 p(static_cast<float>(k % 16), static_cast<float>((k / 16) % 16) * 0.5f);
        hits += Physics2D::OverlapPointAll(p).size();
        ++k;
    }
    benchmark::DoNotOptimize(hits);
    ResetBenchWorld();
}
BENCHMARK(BM_OverlapPointAll)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
