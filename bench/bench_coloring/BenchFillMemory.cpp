// What bucket fills hold while they run: four fills started at once on the four biggest regions
// of a 2048² picture, through the colouring engine as a child's taps start them, measured as
// the heap the program holds beyond what it held before the taps, a few frames into the fills.
// Reported per pixel of the four regions' bounding boxes, and in all.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <numeric>

#include "../BenchWorld.h"
#include "LineArt.h"
#include "coloring/ColoringManager.h"
#include "coloring/RegionMask.h"
#include "coloring/multipart/PartPoints.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

// Adds the bytes in use within malloc's arenas to those in blocks mapped on their own. Large
// allocations usually get such mappings, so uordblks alone could miss the big buffers this
// benchmark is after.
size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The worst case for boxes: four nested rings, each region's box nearly the whole picture.
Image Rings2048() {
    Image img(2048, 2048, 0xFFFFFFFF);
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 2048; ++x) {
            // Distance to the nearest border, so equal values form square frames. Dark frames four
            // pixels thick fall at distances 0-3, 128-131, 256-259 and 384-387; the second test
            // stops a fifth at 512. Three bytes are written, which leaves alpha at 255.
            const int edge = std::min({x, y, 2047 - x, 2047 - y});
            if (edge % 128 < 4 && edge < 4 * 128) std::fill_n(img.At(x, y), 3, uint8_t(0));
        }
    return img;
}

// Builds a fresh scene with the timer stopped, picks the taps, then times the taps and ten frames
// between two heap readings. The results are overwritten in each iteration, so the counters
// describe the last one.
void FourRunningFills(benchmark::State& state, Image (*makeArt)()) {
    double perBoxPixel = 0, totalMB = 0, boxPixels = 0;
    int running = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetBenchWorld();
        Screen::SetSize(720, 1280);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 11;
        const Image art = makeArt();
        auto sprite = Sprite::Create(Texture::FromImage(art, "line art"), 100.f);
        SceneObject* picture = SceneObject::Create("Picture");
        auto* renderer = picture->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        SceneObject* board = SceneObject::Create("PaintBoard", picture->GetTransform());
        board->AddComponent<SpriteRenderer>()->sprite = sprite;
        board->AddComponent<PaintSurface>()->sourceMaterial = Material::Create("Sprites/AlphaMask");
        auto* manager = picture->AddComponent<ColoringManager>();
        manager->SetIsBucketColoring(true);
        manager->FillDuration = 2;
        // These frames run before the regions are read and before the first heap reading, so what
        // the scene allocates in them is not charged to the fills.
        FrameLoop::Step(1.f / 60.f);
        FrameLoop::Step(1.f / 60.f);

        const RegionTable& regions = manager->Regions();
        std::vector<int> order(regions.Count());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return regions.Mask(a).PixelCount > regions.Mask(b).PixelCount; });
        // The min keeps a picture with fewer than four regions from growing the list: resize would
        // add zeros and region 0 would be tapped again.
        order.resize(std::min<size_t>(order.size(), 4));
        std::vector<Vector2> taps;
        boxPixels = 0;
        for (int k : order) {
            // A point of the region itself is needed, not the centre of its box: the centre of a
            // ring's box lies in the innermost area. The pixel goes through world to screen space
            // because the taps are screen positions.
            const Vector2Int at = *PartPoints::InsideRegion(regions, k);
            const Vector3 s = Camera::Main()->WorldToScreenPoint(PartPoints::PixelToWorld(at, renderer));
            taps.push_back({s.x, s.y});
            const PixelRect box = RegionBounds(regions, k);
            // Boxes are summed even where they overlap, so a pixel in the middle of the nested
            // rings counts once for each box around it.
            boxPixels += double(box.Width()) * box.Height();
        }
        // Read after the tap and order lists are filled, so their storage is in both readings and
        // cancels out.
        const size_t before = HeapInUse();
        state.ResumeTiming();
        for (Vector2 t : taps) {
            manager->PointerDown(t);
            manager->PointerUp();
        }
        // Ten steps of 1/60 add up to about 0.17 against a FillDuration of 2, so the second
        // reading falls early in the fills. running_fills shows how many were active then.
        for (int i = 0; i < 10; ++i) FrameLoop::Step(1.f / 60.f);
        state.PauseTiming();
        const size_t after = HeapInUse();
        running = manager->ActiveBucketFills();
        // The sizes are unsigned: if the heap shrank, a plain subtraction would wrap to a huge
        // number, so that case reports 0.
        const double held = after > before ? double(after - before) : 0.;
        perBoxPixel = held / boxPixels;
        totalMB = held / (1024. * 1024.);
        Destroy(picture);
        FrameLoop::Step(1.f / 60.f);
        state.ResumeTiming();
    }
    ResetBenchWorld();
    state.counters["running_fills"] = running;
    state.counters["bytes_per_box_px"] = perBoxPixel;
    state.counters["box_Mpx"] = boxPixels / 1e6;
    state.counters["held_MB"] = totalMB;
}
Image LineArt2048() {
    return MakeLineArt(2048);
}
BENCHMARK_CAPTURE(FourRunningFills, LineArt2048, LineArt2048)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(FourRunningFills, NestedRings2048, Rings2048)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
