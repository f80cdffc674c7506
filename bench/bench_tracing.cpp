// The tracing activities' cost: one frame of the game loop while a finger traces a letter
// (input, the path check, stamps into the mask and, with a GL context, the mask's draw), and
// the mask memory each shipped figure takes.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <filesystem>

#include "platform/app/FrameLoop.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "tracing/TraceInput.h"
#include "tracing/TracePainter.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

TraceInput* LoadFigure(const std::string& id) {
    ResetBenchWorld();
    BenchStage(false);
    auto templ = Template::Load("templates/tracing/Trace_" + id + ".json");
    SceneObject* game = templ ? Instantiate(*templ) : nullptr;
    auto* input = game ? game->GetComponentInChildren<TraceInput>() : nullptr;
    for (int i = 0; i < 3; ++i) FrameLoop::Step(kFrame);
    return input;
}

Vector2 ScreenOf(Vector3 world) {
    Vector3 s = Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Touch(PointerAction action, Vector3 world) {
    Input::QueuePointer({PointerSource::Finger, action, 0x740000, ScreenOf(world)});
}

// One frame per iteration with the finger a tenth of a unit further along the S each frame; at
// the end of the letter (outside the timing) the figure starts over, empty.
void Frame(benchmark::State& state, bool gpu) {
    if (gpu && !Renderer::IsReady() && !Renderer::InitHeadless(720, 1280))
        return state.SkipWithError("no headless GL context");
    TraceInput* input = LoadFigure("Letter_S");
    if (!input) return state.SkipWithError("Trace_Letter_S did not load");
    if (input->TracePainter->Renderer().UsesGpu() != gpu) return state.SkipWithError("wrong mask backend");
    const auto& points = input->GeometryContainer->SegmentsData[0].Points;
    std::vector<Vector3> way;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        for (int k = 0; k < 4; ++k) way.push_back(points[i] + (points[i + 1] - points[i]) * (k / 4.f));
    size_t at = 0;
    Touch(PointerAction::Down, way[0]);
    FrameLoop::Step(kFrame);
    for (auto _ : state) {
        if (++at >= way.size()) {
            state.PauseTiming();
            Touch(PointerAction::Up, way.back());
            FrameLoop::Step(kFrame);
            input->SetProgress(0, 0);
            input->SetBrushPosition();
            input->TracePainter->Clear();
            at = 1;
            Touch(PointerAction::Down, way[0]);
            FrameLoop::Step(kFrame);
            state.ResumeTiming();
        }
        Touch(PointerAction::Move, way[at]);
        FrameLoop::Step(kFrame);
    }
    if (gpu) Renderer::Flush();
    state.counters["stamps/frame"] =
        benchmark::Counter(static_cast<double>(input->TracePainter->Renderer().StampsDrawn()),
                           benchmark::Counter::kAvgIterations);
    Touch(PointerAction::Up, way[at]);
    FrameLoop::Step(kFrame);
}

void TraceFrameWhileTracingCpuMask(benchmark::State& state) {
    Frame(state, false);
}
void TraceFrameWhileTracingGlMask(benchmark::State& state) {
    Frame(state, true);
}

// The mask each figure keeps (one byte a mask pixel), over every shipped figure.
void TraceMaskMemoryPerFigure(benchmark::State& state) {
    std::vector<std::string> ids;
    for (auto& e :
         std::filesystem::directory_iterator(std::string(TOYPHONE_CONTENT_DIR) + "/templates/tracing")) {
        std::string name = e.path().stem().string();
        if (name.rfind("Trace_", 0) == 0) ids.push_back(name.substr(6));
    }
    double total = 0, largest = 0;
    for (auto _ : state) {
        total = largest = 0;
        for (const std::string& id : ids) {
            TraceInput* input = LoadFigure(id);
            double bytes = input ? static_cast<double>(input->TracePainter->Renderer().MaskBytes()) : 0;
            total += bytes;
            largest = std::max(largest, bytes);
        }
    }
    state.counters["figures"] = static_cast<double>(ids.size());
    state.counters["maskBytesPerFigure"] = ids.empty() ? 0 : total / static_cast<double>(ids.size());
    state.counters["largestMaskBytes"] = largest;
}
}  // namespace

BENCHMARK(TraceFrameWhileTracingCpuMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(TraceFrameWhileTracingGlMask)->Unit(benchmark::kMicrosecond);
BENCHMARK(TraceMaskMemoryPerFigure)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
