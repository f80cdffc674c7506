#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "framework/GameConstants.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/media/VideoPlayer.h"
#include "platform/render/Camera.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/startup/ARSupportChecker.h"
#include "shell/startup/SplashScreenHandler.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

namespace {
int IndexOf(const std::vector<std::string>& calls, const std::string& prefix) {
    auto it = std::find_if(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}
}  // namespace

// The whole start: the framework's start-up scene with the splash, the video to its end, then
// the selection scene on its home screen with the menu music.
TEST(Splash, PlaysTheVideoThenOpensTheHomeScreenWithTheMenuMusic) {
    Harness h;
    h.DataDir();
    ShellCalls calls;
    h.Boot(0);
    h.Step();
    auto* splash = SceneManager::ActiveScene()->FindPath("Splash")->GetComponent<SplashScreenHandler>();
    ASSERT_TRUE(splash);
    VideoPlayer* video = splash->mainCamera->GetComponent<VideoPlayer>();
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->isLooping);
    EXPECT_TRUE(calls.Has("InitAssetAddresses"));
    // No until the check, which runs on a worker thread, says otherwise: the splash never waits.
    EXPECT_FALSE(GameConstants::isArSupported);

    h.Advance(1.5f);
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 0);
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_NEAR(video->Length(), 2.0, 0.05);
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::ActiveScene()->BuildIndex() == 1; }, 1.f));
    EXPECT_EQ(calls.Count("LoadScene 1"), 1);
    ASSERT_TRUE(h.RunUntil([&] { return IndexOf(calls.All(), "ChangeBgMusic") >= 0; }, 2.f));
    EXPECT_GT(IndexOf(calls.All(), "ChangeBgMusic"), IndexOf(calls.All(), "LoadScene 1"));
    EXPECT_TRUE(ShellServices::IsBgMusicPlaying());
    ASSERT_TRUE(h.RunUntil([] { return !ShellServices::IsTouchBlocked(); }, 2.f));
    EXPECT_TRUE(HomeSelectionToggleController::instance()->homeScreenObject->ActiveSelf());
    // The answer arrives in some later frame (a camera may take up to its time-out to open).
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::milliseconds(AndroidARSupportChecker::CameraTimeoutMs + 1000);
    while (!h.Logged("AR is ") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        h.Step();
    }
    EXPECT_TRUE(h.Logged("AR is "));
}

// A splash whose video cannot play goes on at once, and a music clip that never comes leaves
// the app quiet rather than stuck.
TEST(Splash, GoesOnAtOnceWithoutItsVideoAndRunsWithoutMusicWithoutItsClip) {
    Harness h;
    h.DataDir();
    TempContent empty({}, {});
    ShellCalls calls;
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    SceneObject* o = SceneObject::Create("Splash");
    o->SetActive(false);
    o->AddComponent<SplashScreenHandler>()->mainCamera = cam->GetComponent<Camera>();
    o->SetActive(true);
    h.Step(1);
    EXPECT_TRUE(h.Logged("the splash video cannot play"));
    // On as soon as the asset labels are known (none, in this empty content).
    ASSERT_TRUE(h.RunUntil([&] { return calls.Count("LoadScene 1") == 1; }, 1.f));
    h.Step(30);
    EXPECT_EQ(IndexOf(calls.All(), "ChangeBgMusic"), -1);
}

// A video that fails at once (here: not there) must not outrun the asset labels: the selection
// scene then finds its music and its buttons as after a whole video.
TEST(Splash, AVideoThatFailsAtOnceStillWaitsForTheAssetLabels) {
    namespace fs = std::filesystem;
    Harness h;
    const std::string farm = h.DataDir() + "/content";
    const std::string real = Paths::ContentDir();
    fs::create_directories(farm);
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "video")
            fs::copy(e.path(), farm + "/" + e.path().filename().string(), fs::copy_options::recursive);
    Paths::SetContentDir(farm);
    ShellCalls calls;
    h.Boot(0);
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::ActiveScene()->BuildIndex() == 1; }, 3.f));
    EXPECT_TRUE(h.Logged("the splash video cannot play"));
    ASSERT_TRUE(h.RunUntil([&] { return IndexOf(calls.All(), "ChangeBgMusic") >= 0; }, 2.f));
    EXPECT_TRUE(ShellServices::IsBgMusicPlaying());
    EXPECT_FALSE(h.Logged("not yet initialized"));
    h.Step(30);
    for (const std::string& e : h.Errors()) EXPECT_NE(e.find("video"), std::string::npos) << e;
    Paths::SetContentDir(real);
}
