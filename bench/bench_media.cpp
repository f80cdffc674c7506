// Costs of the media layer: one audio-device buffer (1024 stereo frames at 48 kHz, about 21 ms
// of sound) mixed from 1 to 32 playing voices, which must stay far below 21 ms on the device's
// thread; and decoding one picture of a portrait 720x1280 video into RGBA, which the splash
// screen pays on the main thread every frame a new picture is due.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/media/VideoDecoder.h"

namespace {
void BM_MixDeviceBuffer(benchmark::State& state) {
    ResetBenchWorld();
    std::vector<float> tone(48000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.2f * static_cast<float>((i % 100) / 50.0 - 1.0);
    auto clip = AudioClip::FromFloats("tone", tone, 1, 44100);  // resampled to the device rate
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->SetPitch(0.8f + 0.02f * static_cast<float>(i));
        s->Play();
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        AudioMixer::Mix(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = static_cast<double>(AudioMixer::VoiceCount());
    ResetBenchWorld();
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_DecodePortraitPicture(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "toyphone-bench-720x1280.mp4").string();
    if (!std::filesystem::exists(path)) {
        std::string cmd =
            "ffmpeg -v error -y -f lavfi -i testsrc2=s=720x1280:r=30:d=2 -c:v libx264 -pix_fmt yuv420p '" +
            path + "'";
        if (std::system(cmd.c_str()) != 0) return state.SkipWithError("ffmpeg could not make the clip");
    }
    LogSink::SetConsoleEnabled(false);
    VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(path, error)) return state.SkipWithError(error.c_str());
    Image picture;
    double time = 0;
    for (auto _ : state) {
        if (decoder.Next(picture, time, error) != VideoDecoder::Result::Frame) {
            state.PauseTiming();
            decoder.Rewind(error);
            state.ResumeTiming();
            continue;
        }
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_DecodePortraitPicture)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
