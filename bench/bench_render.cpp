// Render cost per frame of the sprite pipeline, offscreen (EGL surfaceless, llvmpipe here):
// 2,000 sprites over the 720x1280 screen in four sorting layers, a quarter of one layer's shown
// through a sprite mask. Times include the GPU (glFinish), so on llvmpipe they are mostly fill.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <cmath>
#include <random>

#include "platform/core/Image.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {
// Four round sprites side by side in one 256x64 picture, as an atlas would hold them.
std::shared_ptr<Texture> Atlas() {
    static auto texture = [] {
        Image img(256, 64, 0);
        const uint32_t colours[4] = {0xFF5A5FFF, 0xFFD23FFF, 0x3DDC97FF, 0x4361EEFF};
        for (int s = 0; s < 4; ++s)
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    float dx = x - 31.5f, dy = y - 31.5f, d = std::sqrt(dx * dx + dy * dy);
                    uint8_t* p = img.At(s * 64 + x, y);
                    uint32_t c = d > 27 ? 0x3B2A4AFF : colours[s];
                    p[0] = c >> 24, p[1] = c >> 16, p[2] = c >> 8;
                    p[3] = d > 31 ? 0 : 255;
                }
        return Texture::FromImage(img, "bench atlas");
    }();
    return texture;
}

// Builds the scene: `count` sprites from one atlas, or each from one of four textures at random
// (the worst case for batching: most neighbours in the draw order differ).
void BuildScene(int count, bool separateTextures) {
    ResetBenchWorld();
    SortingLayers::SetOrder({"Background", "Default", "Characters", "Front"});
    SceneObject* camObj = SceneObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->GetTransform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.2f, 3.2f), y(-5.7f, 5.7f), angle(0, 360);
    std::uniform_int_distribution<size_t> pick(0, 3);
    const char* layers[4] = {"Background", "Default", "Characters", "Front"};
    std::vector<std::shared_ptr<Texture>> own;
    for (int i = 0; i < 4; ++i)
        own.push_back(Texture::FromImage(Atlas()->GetPixels(), "own " + std::to_string(i)));
    auto mask = SceneObject::Create("Mask")->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(Atlas(), {0, 0, 64, 64}, {0.5f, 0.5f}, 64.f / 5.f);  // a 5-unit disc
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("Sprite");
        o->GetTransform()->SetPosition({x(rng), y(rng), 0});
        o->GetTransform()->SetEulerAngles({0, 0, angle(rng)});
        auto* r = o->AddComponent<SpriteRenderer>();
        const int kind = i % 4;
        auto texture = separateTextures ? own[pick(rng)] : Atlas();
        r->sprite = Sprite::Create(texture, {kind * 64.f, 0, 64, 64}, {0.5f, 0.5f}, 100.f);  // 0.64 units
        r->sortingLayerName = layers[i % 4];
        r->sortingOrder = (i / 4) % 7;
        // A quarter of the characters peek through the mask, as one group above the rest.
        if (i % 16 == 2) {
            r->sortingOrder = 10;
            r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        }
    }
}

void RunFrames(benchmark::State& state, int width, int height) {
    if (!Renderer::InitHeadless(width, height)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Screen::SetSize(width, height);
    BuildScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    Renderer::RenderFrame();  // first frame uploads the textures
    glFinish();
    uint64_t calls = Renderer::DrawCalls();
    for (auto _ : state) {
        Renderer::RenderFrame();
        glFinish();
    }
    state.counters["draw_calls"] =
        benchmark::Counter(static_cast<double>(Renderer::DrawCalls() - calls) / state.iterations());
    state.counters["sprites"] = static_cast<double>(state.range(0));
    ResetBenchWorld();
}

// The full screen: fill rate and CPU together.
void BM_RenderFrame720x1280(benchmark::State& state) {
    RunFrames(state, 720, 1280);
}
// A tiny target leaves mostly the CPU side: walking the tree, sorting, batching, uploading.
void BM_RenderFrameCpuSide(benchmark::State& state) {
    RunFrames(state, 16, 16);
}
}  // namespace

BENCHMARK(BM_RenderFrame720x1280)
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameCpuSide)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
