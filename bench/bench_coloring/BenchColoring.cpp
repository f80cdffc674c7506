// Colouring engine against OpenCV on the same pictures: region finding, one seed fill, and the
// painting steps of a bucket fill and a brush stroke.
//
//   bench_coloring                   built-in line art of 1024², 2048² and 4096²
//   bench_coloring --image FILE.png  region finding and seed fill on that picture
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "LineArt.h"
#include "coloring/BucketFill.h"
#include "coloring/FilterTexture.h"
#include "coloring/ImageProcessor.h"
#include "coloring/RegionMask.h"
#include "platform/core/Log.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/StrokeInterpolator.h"

namespace {

// One input picture with what the benchmarks need worked out beforehand, so that choosing a seed
// or a mask never enters a timed loop.
struct Picture {
    std::string label;
    Image image;
    RegionTable regions;  // found once, for choosing seeds and masks
    // Index into `regions`, or -1 when the picture has none. SeedOf and the painting benchmarks
    // use it unchecked, so a picture without regions must not reach them.
    int largest = -1;
    cv::Mat binary;  // red > 50 as 255, row 0 = the picture's bottom row, as our pixel order
};

// Takes over the image, finds its regions with our own finder, picks the largest one and builds
// the thresholded plane that OpenCV works on.
std::unique_ptr<Picture> Prepare(std::string label, Image image) {
    auto p = std::make_unique<Picture>();
    p->label = std::move(label);
    p->image = std::move(image);
    ImageProcessor(p->image, p->regions);
    // The strict comparison keeps the first of several equally large regions, so the choice is the
    // same on every run.
    for (int k = 0; k < p->regions.Count(); ++k)
        if (p->largest < 0 || p->regions.Mask(k).PixelCount > p->regions.Mask(p->largest).PixelCount)
            p->largest = k;
    // This Mat only wraps the image's pixels without copying them. The threshold below writes to
    // memory of its own, so `binary` does not depend on the wrapper.
    cv::Mat rgba(p->image.height, p->image.width, CV_8UC4, p->image.pixels.data());
    cv::Mat red;
    cv::extractChannel(rgba, red, 0);
    // The threshold is exclusive: a red of 50 becomes 0 and 51 becomes 255.
    cv::threshold(red, p->binary, 50, 255, cv::THRESH_BINARY);
    return p;
}

double Pixels(const Picture& p) {
    return double(p.image.width) * p.image.height;
}

// Our regions must be OpenCV's components of two pixels or more, in the same order, with the
// same areas and boxes.
bool SameAsOpenCV(const Picture& p, const RegionTable& t) {
    cv::Mat labels, stats, centroids;
    // Regions join through their four edge neighbours only, not diagonally. Label 0 is the
    // background, which is why the loop starts at 1.
    const int n = cv::connectedComponentsWithStats(p.binary, labels, stats, centroids, 4, CV_32S);
    int k = 0;
    for (int c = 1; c < n; ++c) {
        const int* s = stats.ptr<int>(c);
        // Skipped without advancing k, so the table's next region is compared with the next
        // component that is large enough.
        if (s[cv::CC_STAT_AREA] < 2) continue;
        if (k >= t.Count()) return false;
        // The corners in MaskData are inclusive, while OpenCV gives a start and a size: left 10
        // and width 5 must match a right edge of 14. Row 0 is the bottom row, so OpenCV's top is
        // our bottom.
        const MaskData& m = t.Mask(k++);
        if (m.PixelCount != s[cv::CC_STAT_AREA] || m.BottomLeft.x != s[cv::CC_STAT_LEFT] ||
            m.BottomLeft.y != s[cv::CC_STAT_TOP] ||
            m.TopRight.x != s[cv::CC_STAT_LEFT] + s[cv::CC_STAT_WIDTH] - 1 ||
            m.TopRight.y != s[cv::CC_STAT_TOP] + s[cv::CC_STAT_HEIGHT] - 1)
            return false;
    }
    // Regions left over in the table are a mismatch too.
    return k == t.Count();
}

// Takes the middle pixel of the region's middle run. That pixel surely belongs to the region,
// whereas the centre of its box could fall on a line or in a hole. A run from 10 to 15 gives x =
// 12.
Vector2Int SeedOf(const Picture& p) {
    const PixelRun r = p.regions.Runs(p.largest)[p.regions.Runs(p.largest).size() / 2];
    return {(r.x0 + r.x1) / 2, r.y};
}

// Times the whole search from RGBA picture to region table, with a new table and finder on each
// pass, so their allocation is part of the cost.
void FindRegions(benchmark::State& state, const Picture* p) {
    size_t kept = 0, finder = 0;
    int count = 0;
    for (auto _ : state) {
        RegionTable table;
        ImageProcessor processor(p->image, table);
        benchmark::DoNotOptimize(table.Count());
        kept = table.MemoryBytes();
        finder = processor.MemoryBytes();
        count = table.Count();
    }
    // The search is repeated once outside the timed loop, so comparing it with OpenCV costs the
    // measurement nothing.
    RegionTable check;
    ImageProcessor(p->image, check);
    state.counters["regions"] = count;
    state.counters["bytes_per_px"] = kept / Pixels(*p);
    state.counters["finder_bytes_per_px"] = finder / Pixels(*p);
    state.counters["same_as_opencv"] = SameAsOpenCV(*p, check) ? 1 : 0;
    // The library multiplies this by the iterations and divides by the time, so the pixels of a
    // single pass are the right value to give.
    state.counters["px_per_s"] =
        benchmark::Counter(Pixels(*p), benchmark::Counter::kIsIterationInvariantRate);
}

// OpenCV's counterpart of FindRegions. It starts from the same RGBA pixels, so extracting red and
// thresholding are timed as well. The Mats live outside the loop and keep their memory from pass
// to pass.
void OpenCVComponents(benchmark::State& state, const Picture* p, int threads) {
    // The thread count is a setting of the whole process, so it is put back afterwards for the
    // benchmarks that follow.
    const int before = cv::getNumThreads();
    cv::setNumThreads(threads);
    // cv::Mat has no constructor for const pixels. The cast holds because this Mat is only read.
    cv::Mat rgba(p->image.height, p->image.width, CV_8UC4, const_cast<uint8_t*>(p->image.pixels.data()));
    cv::Mat red, binary, labels, stats, centroids;
    int count = 0;
    for (auto _ : state) {
        cv::extractChannel(rgba, red, 0);
        cv::threshold(red, binary, 50, 255, cv::THRESH_BINARY);
        const int n = cv::connectedComponentsWithStats(binary, labels, stats, centroids, 4, CV_32S);
        benchmark::DoNotOptimize(n);
        count = 0;
        // Leaves out single pixels, as our finder does, so both `regions` counters count the same
        // thing.
        for (int c = 1; c < n; ++c) count += stats.at<int>(c, cv::CC_STAT_AREA) >= 2;
    }
    cv::setNumThreads(before);
    state.counters["regions"] = count;
    state.counters["threads"] = threads;
    // Labels (int32 per pixel), binary and red planes, stats and centroids.
    state.counters["bytes_per_px"] = double(labels.total() * 4 + binary.total() + red.total() +
                                            stats.total() * 4 + centroids.total() * 8) /
                                     Pixels(*p);
    state.counters["px_per_s"] =
        benchmark::Counter(Pixels(*p), benchmark::Counter::kIsIterationInvariantRate);
}

// Times one fill from the seed. The processor remembers visited pixels, so each pass needs a new
// one, built while the clock is stopped.
void SeedFill(benchmark::State& state, const Picture* p) {
    const Vector2Int seed = SeedOf(*p);
    int64_t area = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ImageProcessor processor(p->image);  // fresh visited flags
        state.ResumeTiming();
        const RegionPixels r = processor.FindContinuousPixels(seed.x, seed.y);
        benchmark::DoNotOptimize(r.runs.data());
        area = 0;
        // Runs include both ends: 10 to 12 is 3 pixels.
        for (const PixelRun& run : r.runs) area += run.x1 - run.x0 + 1;
    }
    state.counters["area"] = double(area);
    // The fill must cover exactly as many pixels as the region finder counted for this region.
    state.counters["same_area"] = area == p->regions.Mask(p->largest).PixelCount ? 1 : 0;
}

void OpenCVFloodFill(benchmark::State& state, const Picture* p) {
    const Vector2Int seed = SeedOf(*p);
    // floodFill requires a mask one pixel larger on every side.
    cv::Mat mask(p->image.height + 2, p->image.width + 2, CV_8UC1);
    int area = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Non-zero mask pixels stop the fill, so the marks of the previous pass have to be
        // cleared, outside the timing.
        mask.setTo(0);
        state.ResumeTiming();
        cv::Rect box;
        // With MASK_ONLY the fill writes 255 into the mask and leaves `binary` as it was, so it
        // can be reused on each pass. The zero tolerances let it spread only over equal values,
        // through four neighbours.
        area = cv::floodFill(p->binary, mask, cv::Point(seed.x, seed.y), 0, &box, 0, 0,
                             4 | cv::FLOODFILL_MASK_ONLY | (255 << 8));
        benchmark::DoNotOptimize(area);
    }
    state.counters["area"] = area;
}

// One frame of a bucket fill of the picture's largest region, tapped at its middle: a 2-second
// fill at 60 frames a second, averaged over whole fills. `reuse` off makes every stamp start
// from nothing, to show what the clipping to the changed ring saves.
void BucketFillFrame(benchmark::State& state, const Picture* p, bool reuse) {
    const MaskData& m = p->regions.Mask(p->largest);
    const auto shape = RegionMaskShape(p->regions, p->largest);
    const Vector2Int tap = SeedOf(*p);
    BrushData brush;
    brush.BrushColor = Color(0.9f, 0.3f, 0.2f, 1);
    float duration = 2;
    const BucketFillSizes sizes = BucketFill::Plan(m, tap, 100, false, 1, duration);
    PaintCanvas canvas;
    std::unique_ptr<BucketFill> fill;
    uint64_t frames = 0;
    for (auto _ : state) {
        // Starts a new fill on the first pass and whenever the last one has finished growing.
        // Setting it up is not timed, so the average covers only steps.
        if (!fill || !fill->Growing()) {
            state.PauseTiming();
            canvas.SetMask(shape);
            canvas.Init(p->image);
            canvas.Brush().color = brush.BrushColor;
            fill = std::make_unique<BucketFill>(tap, sizes, brush);
            state.ResumeTiming();
        }
        // Setting the mask again before each step is what makes the stamp start from nothing.
        if (!reuse) canvas.SetMask(shape);
        fill->Step(canvas, 1.f / 60.f);
        ++frames;
    }
    state.counters["px_per_frame"] = double(canvas.TouchedPixels()) / std::max<uint64_t>(frames, 1);
    state.counters["region_px"] = double(m.PixelCount);
}

// Times copying the largest region's pixels between two pictures. Both hold the same content, so
// repeated passes do equal work.
void MergeRegion(benchmark::State& state, const Picture* p) {
    Image current = p->image, painted = p->image;
    for (auto _ : state) {
        CopyRegionPixels(current, painted, p->regions, p->largest);
        benchmark::ClobberMemory();
    }
    state.counters["region_px"] = double(p->regions.Mask(p->largest).PixelCount);
}

// Copies the whole picture as a yardstick for MergeRegion, which copies one region.
void MemcpyPicture(benchmark::State& state, const Picture* p) {
    Image copy = p->image;
    for (auto _ : state) {
        std::memcpy(copy.pixels.data(), p->image.pixels.data(), copy.pixels.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy.pixels.size()));
}

// A zig-zag stroke of a 0.24-unit brush (24 px at 1024²) across the largest region's box.
void BrushStroke(benchmark::State& state, const Picture* p) {
    const MaskData& m = p->regions.Mask(p->largest);
    PaintCanvas canvas;
    canvas.SetMask(RegionMaskShape(p->regions, p->largest));
    canvas.Init(p->image);
    // The brush grows with the picture, 0.24 units at 1024 and 0.96 at 4096, so the stroke keeps
    // its proportions.
    canvas.Brush().size = 0.24f * p->image.width / 1024.f;
    canvas.Brush().color = Color(0.1f, 0.5f, 0.9f, 1);
    const float radiusPx = canvas.Brush().size * canvas.PixelsPerUnit();
    std::vector<Vector2> path;
    // Nine points: even ones on the left edge of the box, odd ones on the right, each an eighth of
    // the box's height further up.
    for (int i = 0; i <= 8; ++i)
        path.push_back({float(i % 2 ? m.TopRight.x : m.BottomLeft.x),
                        m.BottomLeft.y + (m.TopRight.y - m.BottomLeft.y) * i / 8.f});
    StrokeInterpolator stroke;
    std::vector<Vector2> stamps;
    size_t count = 0;
    for (auto _ : state) {
        stamps.clear();
        stamps.push_back(stroke.Begin(path[0]));
        // Stamps are spaced a quarter of the radius apart, 6 px for the 24 px brush. Interpolating
        // them is timed along with drawing them.
        for (size_t i = 1; i < path.size(); ++i) stroke.MoveTo(path[i], radiusPx / 4, stamps);
        for (Vector2 s : stamps) canvas.DrawPoint(s);
        // Finishing the painting and ending the stroke belong to each pass, so the next one begins
        // a new stroke. The canvas is not reset, so later passes paint over the first.
        canvas.FinishPainting();
        stroke.End();
        count = stamps.size();
    }
    state.counters["stamps"] = double(count);
}

// The outline layer: pixels strictly within 100 of black, as the multi-part pictures lift it.
cv::Mat OpenCVOutline(const Picture* p) {
    cv::Mat rgba(p->image.height, p->image.width, CV_8UC4, const_cast<uint8_t*>(p->image.pixels.data()));
    cv::Mat keep;
    // inRange includes both bounds, so 99 in each colour channel is kept and 100 is not. Alpha may
    // have any value.
    cv::inRange(rgba, cv::Scalar(0, 0, 0, 0), cv::Scalar(99, 99, 99, 255), keep);
    // The masked copy leaves the other pixels alone, so they must start out as zero.
    cv::Mat out = cv::Mat::zeros(rgba.size(), rgba.type());
    rgba.copyTo(out, keep);
    return out;
}

// Times building the outline layer with our filter, then checks a separate result byte for byte
// against OpenCV's, outside the timing.
void Filter(benchmark::State& state, const Picture* p) {
    const uint8_t black[4] = {0, 0, 0, 255};
    for (auto _ : state) {
        FilterTexture f(p->image, black, 100);
        benchmark::DoNotOptimize(f.GetTexture().pixels.data());
    }
    const cv::Mat want = OpenCVOutline(p);
    FilterTexture f(p->image, black, 100);
    state.counters["same_as_opencv"] =
        std::memcmp(want.data, f.GetTexture().pixels.data(), want.total() * 4) == 0;
}

void OpenCVInRange(benchmark::State& state, const Picture* p) {
    for (auto _ : state) {
        cv::Mat out = OpenCVOutline(p);
        benchmark::DoNotOptimize(out.data);
    }
}

// Owns the pictures until the benchmarks have run. The registered benchmarks keep raw Picture
// pointers, and the unique_ptrs hold those addresses steady while the vector grows.
std::vector<std::unique_ptr<Picture>> g_pictures;

// Registers the benchmarks of one picture. Without `all` it stops after region finding and seed
// fill. The label ends each name, so the sizes can be told apart and filtered.
void RegisterComparisons(const Picture* p, bool all) {
    const std::string s = "/" + p->label;
    auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark(("BM_FindRegions" + s).c_str(), FindRegions, p));
    ms(benchmark::RegisterBenchmark(("BM_OpenCVConnectedComponents" + s).c_str(), OpenCVComponents, p, 1));
    ms(benchmark::RegisterBenchmark(("BM_OpenCVConnectedComponentsThreaded" + s).c_str(), OpenCVComponents, p,
                                    cv::getNumberOfCPUs()));
    ms(benchmark::RegisterBenchmark(("BM_SeedFill" + s).c_str(), SeedFill, p));
    ms(benchmark::RegisterBenchmark(("BM_OpenCVFloodFill" + s).c_str(), OpenCVFloodFill, p));
    if (!all) return;
    ms(benchmark::RegisterBenchmark(("BM_BucketFillFrame" + s).c_str(), BucketFillFrame, p, true));
    ms(benchmark::RegisterBenchmark(("BM_BucketFillFrameFullStamps" + s).c_str(), BucketFillFrame, p, false));
    ms(benchmark::RegisterBenchmark(("BM_BucketFillMerge" + s).c_str(), MergeRegion, p));
    ms(benchmark::RegisterBenchmark(("BM_MemcpyPicture" + s).c_str(), MemcpyPicture, p));
    ms(benchmark::RegisterBenchmark(("BM_BrushStroke" + s).c_str(), BrushStroke, p));
    ms(benchmark::RegisterBenchmark(("BM_FilterTexture" + s).c_str(), Filter, p));
    ms(benchmark::RegisterBenchmark(("BM_OpenCVInRange" + s).c_str(), OpenCVInRange, p));
}

}  // namespace

// Takes --image out of the arguments first, because the benchmark library would report it as
// unrecognised. Pictures must be prepared and registered before the benchmarks run.
int main(int argc, char** argv) {
    std::string imagePath;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        // An --image with no value after it falls through to the remaining arguments and ends the
        // program as unrecognised.
        if (a == "--image" && i + 1 < argc) {
            imagePath = argv[++i];
        } else if (a.rfind("--image=", 0) == 0) {
            imagePath = a.substr(8);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    // Removes the flags the library knows and lowers the count, so whatever remains beyond the
    // program's name is an error.
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;

    if (!imagePath.empty()) {
        Image img;
        if (!Image::LoadPng(imagePath, img)) return 1;
        // The label is made before the image is moved away.
        std::string label = std::to_string(img.width) + "x" + std::to_string(img.height);
        g_pictures.push_back(Prepare(label, std::move(img)));
        // Seeds and masks come from the largest region, so a picture without one is refused here.
        if (g_pictures.back()->largest < 0) {
            std::cerr << imagePath << ": no region of two or more white pixels\n";
            return 1;
        }
        RegisterComparisons(g_pictures.back().get(), false);
    } else {
        // All three pictures stay in memory together; the pixels of the largest alone take 4096 x
        // 4096 x 4 bytes, or 64 MiB.
        for (int size : {1024, 2048, 4096}) {
            g_pictures.push_back(Prepare(std::to_string(size), MakeLineArt(size)));
            RegisterComparisons(g_pictures.back().get(), true);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
