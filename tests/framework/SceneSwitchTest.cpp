#include <gtest/gtest.h>

#include "framework/AdFrontHook.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/PluginManager.h"
#include "framework/SceneHandler.h"
#include "framework/SceneTransitionEventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/FrameworkApp.h"

namespace {
constexpr int From = 90, To = 91;

// The start-up scene with its curtain, two small scenes to switch between, and an ad front that
// notes each interstitial request and what the screen was like then.
struct Switching {
    Switching() {
        SceneManager::RegisterBuilder(From, "From", [] { SceneObject::Create("from"); });
        SceneManager::RegisterBuilder(To, "To", [] { SceneObject::Create("to"); });
        SceneManager::LoadScene(From);
        app.RevealFirstScene();
        AdFrontHook::ShowInterstitialAd = [this] {
            ads.push_back({SceneManager::ActiveScene()->BuildIndex(), app.IsBlocked()});
        };
    }
    SceneHandler* scenes() const { return app.pm()->_sceneHandler.Get(); }
    Animator* curtain() const { return app.Get<Animator>("TransitionCanvas/SceneTransition"); }
    int Active() const { return SceneManager::ActiveScene()->BuildIndex(); }

    FrameworkApp app;
    struct Ad {
        int scene;
        bool covered;
    };
    std::vector<Ad> ads;
};
}  // namespace

TEST(SceneSwitch, TheAutomaticFormCoversLoadsAndRevealsOnItsOwn) {
    Switching s;
    double start = Time::TimeD();
    s.app.pm()->SwitchScene(GameScenes(To));
    EXPECT_TRUE(s.app.IsBlocked());
    EXPECT_TRUE(s.app.h.Logged("LoadScene Called"));
    double loadedAt = -1, openAt = -1;
    while (Time::TimeD() - start < 2 && openAt < 0) {
        s.app.h.Step();
        if (loadedAt < 0 && s.Active() == To) loadedAt = Time::TimeD() - start;
        if (openAt < 0 && !s.app.IsBlocked()) openAt = Time::TimeD() - start;
        if (loadedAt < 0) {
            EXPECT_TRUE(s.curtain()->IsInState("Close"));
            EXPECT_TRUE(s.app.Find("TransitionCanvas/SceneTransition/Curtain")->ActiveSelf());
        }
    }
    // The curtain closes for 0.45 s, the load takes a frame or two, the reveal another 0.45 s.
    EXPECT_GE(loadedAt, 0.45);
    EXPECT_LT(loadedAt, 0.45 + 3 / 60.0);
    EXPECT_TRUE(s.app.h.Logged("Plugin Manager: Scene Loaded."));
    EXPECT_TRUE(s.app.h.Logged("Auto Reveal"));
    EXPECT_TRUE(s.curtain()->IsInState("Reveal"));
    EXPECT_GE(openAt, loadedAt + 0.45);
    EXPECT_LT(openAt, loadedAt + 0.45 + 3 / 60.0);
    s.app.h.Advance(0.2f);
    EXPECT_FALSE(s.app.Find("TransitionCanvas/SceneTransition/Curtain")->ActiveSelf());
}

TEST(SceneSwitch, TheWaitingFormStaysCoveredUntilTheSceneAsksAndThenCallsEverySubscriberOnce) {
    Switching s;
    s.app.pm()->SwitchSceneAndWait(GameScenes(To), false);
    s.app.h.Advance(5);
    EXPECT_EQ(s.Active(), To);
    EXPECT_TRUE(s.app.IsBlocked());
    EXPECT_TRUE(s.curtain()->IsInState("Close"));
    EXPECT_FALSE(s.app.h.Logged("Auto Reveal"));

    std::vector<std::string> calls;
    auto event = s.app.pm()->RevealScene();
    for (const char* who : {"a", "b", "c"})
        event->OnEnd.AddListener(
            [&calls, who, &s] { calls.push_back(std::string(who) + (s.app.IsBlocked() ? "!" : "")); });
    s.app.h.Advance(0.4f);
    EXPECT_TRUE(calls.empty());
    s.app.h.Advance(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));  // in order, once each, touches free
    s.app.h.Advance(2);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(SceneSwitch, OneInterstitialIsAskedForAfterTheLoadOfASwitchThroughTheCurtainOnly) {
    struct Case {
        const char* form;
        bool showAd, adFront;
        size_t requests;
        bool flagAfter;
    };
    for (const Case& c : {Case{"auto", true, true, 1, false}, Case{"wait", true, true, 1, false},
                          Case{"auto", false, true, 0, false}, Case{"wait", true, false, 0, false},
                          Case{"none", true, true, 0, true}}) {
        Switching s;
        if (!c.adFront) AdFrontHook::ShowInterstitialAd = nullptr;
        std::string form = c.form;
        if (form == "auto") s.app.pm()->SwitchScene(GameScenes(To));
        if (form == "wait") s.app.pm()->SwitchSceneAndWait(GameScenes(To));
        if (form == "none") s.app.pm()->SwitchSceneWithoutLoadingScreen(GameScenes(To));
        s.app.pm()->SetIsShowAd(c.showAd);  // in the same frame, as the game screen's back button does
        s.app.h.Advance(1.5f);
        if (form == "wait") s.app.pm()->RevealScene();
        s.app.h.Advance(1);
        EXPECT_EQ(s.ads.size(), c.requests) << c.form << c.showAd << c.adFront;
        for (auto& ad : s.ads) {
            EXPECT_EQ(ad.scene, To);
            EXPECT_TRUE(ad.covered);
        }
        EXPECT_EQ(s.scenes()->isShowAd, c.flagAfter) << c.form;
        EXPECT_FALSE(s.app.IsBlocked()) << c.form;

        // A second switch asks for no ad unless someone sets the flag again.
        s.ads.clear();
        if (form != "none") {
            s.app.pm()->SwitchScene(GameScenes(From));
            s.app.h.Advance(2);
            EXPECT_TRUE(s.ads.empty()) << c.form;
        }
    }
}

TEST(SceneSwitch, ARevealWaitsForACloseThatFinishesLate) {
    Switching s;
    s.app.pm()->SwitchSceneAndWait(GameScenes(To));
    s.app.h.Step();
    s.curtain()->speed = 0;  // the close animation stalls before it ends
    s.app.h.Advance(1);
    ASSERT_EQ(s.Active(), To);
    EXPECT_FALSE(SceneTransitionEventHandler::IsLoadAnimationComplete());
    s.app.pm()->RevealScene();
    s.app.h.Advance(3);
    EXPECT_TRUE(s.app.IsBlocked());
    EXPECT_TRUE(s.curtain()->IsInState("Close"));
    s.curtain()->speed = 1;  // the close ends at last; the reveal follows
    ASSERT_TRUE(s.app.h.RunUntil([&] { return SceneTransitionEventHandler::IsLoadAnimationComplete(); }, 1));
    s.app.h.Advance(0.4f);
    EXPECT_TRUE(s.app.IsBlocked());
    s.app.h.Advance(0.1f);
    EXPECT_FALSE(s.app.IsBlocked());
}

TEST(SceneSwitch, ASecondSwitchNeverStartsWhileOneRuns) {
    Switching s;
    int loads = 0;
    SceneManager::sceneLoaded.AddListener([&](Scene*) { ++loads; });
    s.app.pm()->SwitchScene(GameScenes(To));
    s.app.h.Advance(0.2f);
    s.app.pm()->SwitchScene(GameScenes(From));
    s.app.pm()->SwitchSceneWithoutLoadingScreen(GameScenes(From));
    EXPECT_TRUE(s.app.h.Logged("a scene switch is running"));
    s.app.h.Advance(2);
    EXPECT_EQ(s.Active(), To);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(s.app.IsBlocked());
    // Once it is done, the next one goes ahead.
    s.app.pm()->SwitchScene(GameScenes(From));
    s.app.h.Advance(2);
    EXPECT_EQ(s.Active(), From);
}

// An overlay or entrance of the scene being left that ends during the switch (the game's loading
// overlay, the selection screen's entrance) must not let touches reach that scene.
TEST(SceneSwitch, NothingButTheSwitchLiftsTheBlockerWhileItRuns) {
    Switching s;
    s.scenes()->SwitchScene(To);
    s.app.h.Step();
    ASSERT_TRUE(s.scenes()->IsSwitching());
    // Everyone else's releases, the facade's among them, leave the switch's claim alone.
    s.app.pm()->BlockTouch(false);
    LoadingSceneHandler::Instance()->StopLoading(nullptr);
    s.app.h.Advance(0.6f);
    EXPECT_TRUE(s.app.IsBlocked());
    ASSERT_TRUE(s.app.Settle(5));
    EXPECT_EQ(s.Active(), To);
    EXPECT_FALSE(s.app.IsBlocked());
}
