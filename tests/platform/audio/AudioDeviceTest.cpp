#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "../system/TempFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "support/Harness.h"

// SDL's disk driver is a real device that writes what it is fed to a file, at the pace of a
// sound card. With it open, playback follows the device's thread instead of the frame clock.
TEST(AudioDevice, ADeviceThreadPlaysTheMix) {
    TempFolder tmp;
    const std::string out = tmp / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    Harness h;
    if (!AudioDevice::Open()) GTEST_SKIP() << "SDL has no disk audio driver here";

    auto* s = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetVolume(0.5f);
    s->SetClip(AudioClip::FromFloats("tone", std::vector<float>(24000, 0.5f), 1, 48000));  // 0.5 s
    s->Play();
    h.Step(60);  // a second of frames no longer moves the sound on...
    const bool stillPlaying = s->IsPlaying();
    using namespace std::chrono;
    auto until = steady_clock::now() + seconds(5);
    while (s->IsPlaying() && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(10));
    const bool finished = !s->IsPlaying();  // ...the device does
    AudioDevice::Close();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    EXPECT_TRUE(stillPlaying);
    EXPECT_TRUE(finished);
    std::ifstream f(out, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (f.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    int loud = 0;
    for (float x : samples) loud += std::abs(x - 0.25f) < 1e-3;
    EXPECT_NEAR(loud, 2 * 24000 * (48000.0 / AudioDevice::Rate()), 4) << "0.5 s at volume 0.5, on both sides";
}
