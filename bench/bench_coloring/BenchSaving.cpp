// Saving and restoring a coloured 2048² picture: the PNG encode (on the writer's thread), the
// longest slice the main thread spends building the picture to save, and reading it back into
// part masks when the picture opens again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "LineArt.h"
#include "coloring/ImageProcessor.h"
#include "coloring/multipart/PartSquare.h"
#include "coloring/multipart/PictureWriter.h"
#include "coloring/multipart/SavedPicture.h"
#include "coloring/multipart/SavedPictureComposer.h"
#include "platform/core/Paths.h"

namespace {

// The index k means the same region in regions, squares and parts, so the three must be filled in
// the same order.
struct Painted {
    Image art;
    RegionTable regions;
    std::vector<PartSquare> squares;
    std::vector<Image> parts;  // each part painted in a colour of its own
    Image border;
};

// Built once, on the first call, and shared as const by the benchmarks here. Each asks for it
// before its timing loop, so the slow construction is not measured.
const Painted& Picture2048() {
    static Painted p = [] {
        Painted q;
        q.art = MakeLineArt(2048);
        ImageProcessor(q.art, q.regions);
        Image colours(2048, 2048, 0);
        for (int k = 0; k < q.regions.Count(); ++k) {
            // Red steps through 64, 128 and 192 with k, while a multiplicative hash scatters green
            // and blue. For k = 1 the product is 0x9E3779B1; shifted and masked it gives 0x9E3700,
            // so the colour is red 128, green 158, blue 55.
            const uint32_t c =
                0x40000000u * uint32_t(k % 3 + 1) | uint32_t(k * 2654435761u >> 8 & 0xFFFF00) | 0xFF;
            ForEachRegionRun(q.regions, k, [&](int y, int x0, int x1) {
                // Runs include both ends, hence the <=.
                for (int x = x0; x <= x1; ++x) {
                    uint8_t* d = colours.At(x, y);
                    d[0] = uint8_t(c >> 24), d[1] = uint8_t(c >> 16), d[2] = uint8_t(c >> 8), d[3] = 255;
                }
            });
        }
        for (int k = 0; k < q.regions.Count(); ++k) {
            // The square must be pushed before the mask is built, since BuildPartMask takes it
            // through back().
            q.squares.push_back(PartSquare::Of(q.regions.Mask(k)));
            q.parts.push_back(BuildPartMask(q.regions, k, q.squares.back(), &colours));
        }
        q.border = Image(2048, 2048, 0);
        // Copies just the dark core of the outlines and leaves the other pixels at zero. The art
        // is grey, so red stands for all three channels: three-quarter ink coverage gives 64 and
        // is copied, half coverage gives 128 and is not.
        for (int y = 0; y < 2048; ++y)
            for (int x = 0; x < 2048; ++x)
                if (q.art.At(x, y)[0] < 100) std::copy_n(q.art.At(x, y), 4, q.border.At(x, y));
        return q;
    }();
    return p;
}

// Runs the composer to its end in slices, as a save spread over frames would, and reports the
// slowest slice unless longestMs is null. The parts are passed as pointers into p, so p must
// outlive the composer.
Image Compose(const Painted& p, double* longestMs) {
    std::vector<SavedPictureComposer::Part> parts;
    for (size_t k = 0; k < p.parts.size(); ++k) parts.push_back({&p.parts[k], p.squares[k]});
    SavedPictureComposer composer(p.regions, std::move(parts), &p.border);
    double longest = 0;
    bool done = false;
    while (!done) {
        // The clock covers one Step and nothing else; setting up the composer and taking the
        // picture are outside the slice time.
        const auto t0 = std::chrono::steady_clock::now();
        done = composer.Step(SavedPictureComposer::kPixelsPerFrame);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        longest = std::max(longest, ms);
    }
    if (longestMs) *longestMs = longest;
    return composer.TakePicture();
}

// Composing happens once before the loop, so the time is that of EncodePng alone.
void BM_SaveEncode2048(benchmark::State& state) {
    const Image picture = Compose(Picture2048(), nullptr);
    size_t bytes = 0;
    for (auto _ : state) bytes = picture.EncodePng().size();
    state.counters["png_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_SaveEncode2048)->Unit(benchmark::kMillisecond);

// The main thread's part of a save: slices of composing, then handing the picture to the writer.
void BM_SaveMainThreadStall2048(benchmark::State& state) {
    const Painted& p = Picture2048();
    const std::string dir = (std::filesystem::temp_directory_path() / "toyphone-bench-save").string();
    double worst = 0, handOff = 0;
    for (auto _ : state) {
        double longest = 0;
        Image picture = Compose(p, &longest);
        // Times just the call that hands the picture over. Waiting for the writer comes later,
        // with the benchmark's timer stopped.
        const auto t0 = std::chrono::steady_clock::now();
        PictureWriter::Write(std::move(picture), dir + "/SaveFiles/bench/bench.png");
        handOff = std::max(
            handOff,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        // Both counters keep the maximum over the iterations, because one long frame is what a
        // user would notice; an average would hide it.
        worst = std::max(worst, longest);
        state.PauseTiming();
        // Waiting here keeps one save from overlapping the next, and makes sure the writer has
        // finished before the folder is removed at the end.
        PictureWriter::WaitIdle();
        state.ResumeTiming();
    }
    state.counters["longest_slice_ms"] = worst;
    state.counters["hand_off_ms"] = handOff;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveMainThreadStall2048)->Unit(benchmark::kMillisecond)->Iterations(5);

// The file is composed and written once before the loop. Each iteration then loads it and cuts a
// mask for every region, using the squares the picture was painted with.
void BM_Restore2048(benchmark::State& state) {
    const Painted& p = Picture2048();
    const std::string dir = (std::filesystem::temp_directory_path() / "toyphone-bench-restore").string();
    const std::string path = dir + "/bench.png";
    std::filesystem::create_directories(dir);
    Compose(p, nullptr).SavePng(path);
    for (auto _ : state) {
        auto saved = SavedPicture::Load(path, 2048, 2048);
        size_t n = 0;
        for (int k = 0; k < p.regions.Count(); ++k)
            n += BuildPartMask(p.regions, k, p.squares[k], &*saved).pixels.size();
        // The summed sizes give the masks a visible use, so the compiler cannot drop the work as
        // unused.
        benchmark::DoNotOptimize(n);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Restore2048)->Unit(benchmark::kMillisecond);

}  // namespace
