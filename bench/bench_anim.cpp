// Cost of a frame's tween and animator update, by how many run at once.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
// Times a frame with n position tweens running. The duration of 1e6 seconds is sixty million
// frames of 1/60 s, so no tween ends while the loop runs and the load stays at n.
void MoveTweens(benchmark::State& state) {
    ResetBenchWorld();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* t = SceneObject::Create("T")->GetTransform();
        Tween::Move(t, {10, 5, 0}, 1e6f).SetEase(Ease::OutBack);
    }
    for (auto _ : state) {
        Time::BeginFrame(1 / 60.f);
        Tweens::Update();
    }
    // Counts one item per tween per frame, so the rates for 100, 1000 and 10000 can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * n);
    ResetBenchWorld();
}
BENCHMARK(MoveTweens)->Arg(100)->Arg(1000)->Arg(10000);

// Times n sequences. The scale is joined to the move and the punch follows them, so one pass lasts
// 0.5 + 0.5 = 1 second, or 60 frames. Endless yoyo loops keep the sequences alive however many
// iterations run.
void SequencesOfThree(benchmark::State& state) {
    ResetBenchWorld();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Transform* t = SceneObject::Create("T")->GetTransform();
        TweenSequence s = Tween::Sequence();
        s.Append(Tween::LocalMove(t, {1, 0, 0}, 0.5f))
            .Join(Tween::Scale(t, 2.f, 0.5f))
            .Append(Tween::PunchRotation(t, {0, 0, 30}, 0.5f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        Time::BeginFrame(1 / 60.f);
        Tweens::Update();
    }
    // An item here is a whole sequence, not one of its three tweens.
    state.SetItemsProcessed(state.iterations() * n);
    ResetBenchWorld();
}
BENCHMARK(SequencesOfThree)->Arg(100)->Arg(1000);

// Times n animators that share one controller. Its looping one-second clip drives position, scale
// and rotation, so the three curves are sampled throughout the run.
void Animators(benchmark::State& state) {
    ResetBenchWorld();
    const int n = static_cast<int>(state.range(0));
    LoadContext ctx;
    auto controller = AnimatorController::FromJson(
        Json::Parse(R"({ "states": [ { "name": "Wobble", "loop": true, "clip": { "length": 1, "curves": [
            { "property": "localPosition", "keys": [[0, [0, 0]], [0.5, [0, 1]], [1, [0, 0]]] },
            { "property": "localScale", "keys": [[0, [1, 1]], [0.5, [1.2, 0.8]], [1, [1, 1]]] },
            { "property": "rotation", "keys": [[0, -10], [0.5, 10], [1, -10]] } ] } } ] })"),
        ctx, "Wobble", nullptr);
    for (int i = 0; i < n; ++i) SceneObject::Create("A")->AddComponent<Animator>()->SetController(controller);
    for (auto _ : state) {
        Time::BeginFrame(1 / 60.f);
        Animator::AdvanceAll();
    }
    state.SetItemsProcessed(state.iterations() * n);
    ResetBenchWorld();
}
BENCHMARK(Animators)->Arg(100)->Arg(1000);
}  // namespace

BENCHMARK_MAIN();
