// Costs of the camera tab at the webcam's 640x480: the worker's share per picture (decoding the
// stand-in video and turning it into our RGBA picture; then finding the face), which must stay
// under 33 ms for 30 pictures a second, and the main thread's share (the picture into its
// texture, the face followed), paid inside the frame.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include "phone/camera/ARFaceManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/media/CameraFeed.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace {
const std::string kFixtures = std::string(TOYPHONE_CONTENT_DIR) + "/../fixtures/camera";

void BM_CameraDecodeToPicture(benchmark::State& state) {
    CameraFeed feed;
    if (!feed.Open({.source = kFixtures + "/face-walk.mp4", .detectFaces = false, .followClock = true})) {
        state.SkipWithError("no camera fixture (build the camera_fixture target)");
        return;
    }
    CameraFrame frame;
    double clock = 0;
    for (auto _ : state) {
        clock += 1.0 / 15;  // one new picture of the 15 fps video each time
        feed.TakeFrameAt(clock, frame, 5.0);
        benchmark::DoNotOptimize(frame.picture.pixels.data());
    }
}
BENCHMARK(BM_CameraDecodeToPicture)->Unit(benchmark::kMillisecond);

void BM_FaceDetection(benchmark::State& state) {
    Image picture;
    if (!Image::LoadPng(kFixtures + "/face.png", picture)) {
        state.SkipWithError("no face picture (build the camera_fixture target)");
        return;
    }
    FaceDetector detector;
    size_t found = 0;
    for (auto _ : state) found = detector.Detect(picture).size();
    state.counters["faces"] = static_cast<double>(found);
}
BENCHMARK(BM_FaceDetection)->Unit(benchmark::kMillisecond);

void BM_CameraPictureToScreen(benchmark::State& state) {
    ResetBenchWorld();
    if (!Renderer::InitHeadless(720, 1280)) {
        state.SkipWithError("no headless renderer");
        return;
    }
    CameraFeed::SetSourceOverride("/nonexistent-camera");  // no worker: the main thread's share alone
    SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>()->UpdateRectTransform();
    SceneObject* feed = SceneObject::CreateWith<RectTransform>("Feed", canvas->GetTransform());
    auto* rt = dynamic_cast<RectTransform*>(feed->GetTransform());
    rt->SetSizeDelta({620, 960});
    auto* manager = feed->AddComponent<ARFaceManager>();
    manager->background = feed->AddComponent<UIImage>();
    manager->facesParent = rt;
    CameraFrame frame;
    frame.picture = Image(640, 480, 0x6f8fa8ff);
    frame.faces = {{220, 140, 200, 200, 0}};
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 30;
        manager->Present(frame, now);
    }
    CameraFeed::SetSourceOverride("");
    ResetBenchWorld();
}
BENCHMARK(BM_CameraPictureToScreen)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
