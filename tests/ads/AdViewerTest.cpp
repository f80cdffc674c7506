/*
 * Tests how the ad viewers load, retry, space and show their ads over simulated time. The scripted
 * SDK decides whether a load is filled or an ad opens, and the harness advances the clock in fixed
 * frames, so hours of retries can be checked by counting loads. Tests mostly switch off the format
 * they don't examine, which keeps its loads out of the counters. Coarser frames make long runs
 * cheaper but widen the tolerance a time check needs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AdsFixture.h"
#include "ads/AdRetryDelay.h"
#include "ads/RewardedAdViewer.h"
#include "framework/AdFrontHook.h"
#include "framework/GameConstants.h"
#include "platform/ads/AdCallbacks.h"
#include "platform/core/Paths.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "shell/ShellServices.h"

TEST(AdRetryDelay, BacksOffAfterFiveFailuresAndGivesUpAfterTwenty) {
    struct Case {
        int counter;
        float delay;
    } cases[] = {{1, 10}, {5, 10}, {6, 20}, {7, 30}, {20, 160}, {21, -999}, {25, -999}};
    // The delay stays at 10 through the fifth failure, then grows by 10 with each one: the sixth
    // gives 10 * (6 - 4) = 20 and the twentieth 10 * 16 = 160. From the twenty-first on, -999
    // stands for giving up.
    for (const Case& c : cases)
        EXPECT_EQ(AdRetryDelay::GetDelayForReloadingAfterFail(c.counter, 10, ""), c.delay) << c.counter;
    Harness h;
    // Two messages are expected from this one call: the stepped delay, 10 * (21 - 4) = 170, and
    // the -999 that is returned in its place.
    AdRetryDelay::GetDelayForReloadingAfterFail(21, 10, "Reward ");
    EXPECT_TRUE(h.Logged(
        "Reward Ad Failed Retry Delay is increased to 170 secs as ad has failed consequently 21 times"));
    EXPECT_TRUE(h.Logged("Reward Ad has failed 21 times. Ad Failed Retry Delay is set to -999f"));
}

TEST(InterstitialAdViewer, FailingLoadsAreRetriedOnTheScheduleThenOnlyOnRequest) {
    AdsFixture f(0.05f);
    f.ads->hasBannerAds = false;
    f.sdk->interstitialFill = false;
    // The twenty retries wait 5 * 10 s and then 20 to 160 s, 1400 s in all, so 2000 s leaves ample
    // room. The first load and twenty retries make the 21 loads.
    f.h.Advance(2000);
    ASSERT_EQ(f.sdk->counts.interstitialLoads, 21);
    // The first load waits 2 s; each retry waits its delay after the failure a frame later.
    const auto& t = f.sdk->interstitialLoadTimes;
    double expected = t[0];
    for (int n = 1; n <= 20; ++n) {
        expected += AdRetryDelay::GetDelayForReloadingAfterFail(n, 10, "");
        EXPECT_NEAR(t[static_cast<size_t>(n)], expected, 0.25) << "load " << n + 1;
        // Continues from the measured time rather than the computed one, so the frame or so lost
        // on each load does not add up over twenty retries.
        expected = t[static_cast<size_t>(n)];
    }
    EXPECT_EQ(f.interstitial()->adLoadState, AdLoadState::Failed);
    f.h.Advance(1000);
    EXPECT_EQ(f.sdk->counts.interstitialLoads, 21) << "nothing automatic after the 21st failure";

    f.sdk->interstitialFill = true;
    // A show request with nothing loaded starts a load even after the automatic retries have
    // ended, and the successful load sets the failure counter back to 0.
    f.ads->ShowInterstitialAd();
    EXPECT_TRUE(f.h.Logged("Interstitial ad is not loaded yet. Loading Now!!"));
    f.h.Advance(3);
    EXPECT_EQ(f.sdk->counts.interstitialLoads, 22);
    EXPECT_EQ(f.interstitial()->adLoadState, AdLoadState::Loaded);
    EXPECT_EQ(f.interstitial()->adFailedRetryCounter, 0);
}

TEST(InterstitialAdViewer, ShowsAreSpacedByTheConfiguredTimeAndAClosedAdReloads) {
    AdsFixture f(0.1f);
    f.ads->hasBannerAds = false;
    ASSERT_TRUE(f.StartUp());
    // The first show falls at about 100 s. The request at 130 s is then only 30 s later and
    // refused, while the one at 191 s is past the 90 s spacing.
    f.h.RunUntil([] { return Time::Now() >= 100; }, 200);
    f.ads->ShowInterstitialAd();
    EXPECT_EQ(f.sdk->counts.interstitialShows, 1);
    ASSERT_TRUE(f.sdk->shownInterstitial);
    f.sdk->CloseShown();
    const int loads = f.sdk->counts.interstitialLoads;
    // 4.8 s stops just short of the 5 s reload delay, and the further 0.5 s carries the clock over
    // it.
    f.h.Advance(4.8f);
    EXPECT_EQ(f.sdk->counts.interstitialLoads, loads) << "the next load waits 5 s";
    f.h.Advance(0.5f);
    EXPECT_EQ(f.sdk->counts.interstitialLoads, loads + 1);
    f.h.RunUntil([] { return Time::Now() >= 130; }, 100);
    f.ads->ShowInterstitialAd();
    EXPECT_EQ(f.sdk->counts.interstitialShows, 1);
    EXPECT_TRUE(f.h.Logged("Interstitial Ad is NOT shown as time passed since last ad is only 30"));
    EXPECT_TRUE(f.h.Logged("secs < 90 secs"));
    f.h.RunUntil([] { return Time::Now() >= 191; }, 100);
    f.ads->ShowInterstitialAd();
    EXPECT_EQ(f.sdk->counts.interstitialShows, 2);
}

TEST(InterstitialAdViewer, AFailureToOpenCountsAsAFailedLoad) {
    AdsFixture f;
    f.ads->hasBannerAds = false;
    ASSERT_TRUE(f.StartUp());
    // The ad is already loaded when the fault is set, so only the opening fails.
    f.sdk->failToOpen = true;
    f.ads->ShowInterstitialAd();
    f.h.Step(2);
    EXPECT_EQ(f.interstitial()->adLoadState, AdLoadState::Loading);
    EXPECT_EQ(f.interstitial()->adFailedRetryCounter, 1);
    EXPECT_TRUE(f.h.Logged(
        "Interstitial ad failed to open full screen content with error : scripted failure to open"));
}

TEST(InterstitialAdViewer, LoadFormsRefuseWhatTheyMust) {
    AdsFixture f;
    f.ads->hasBannerAds = false;
    ASSERT_TRUE(f.StartUp());
    InterstitialAdViewer* v = f.interstitial();
    const int loads = f.sdk->counts.interstitialLoads;
    v->LoadInterstitialAd(0);  // the delayed form refuses while an ad is loaded
    // -999 is the value GetDelayForReloadingAfterFail returns for giving up, so passing it on as a
    // delay must start no load.
    v->LoadInterstitialAd(-999);
    f.h.Advance(5);
    EXPECT_EQ(f.sdk->counts.interstitialLoads, loads);
    // Clears the loaded state by hand; otherwise the delayed form would go on refusing because an
    // ad is present.
    v->adLoadState = AdLoadState::None;
    DeviceInfo::SetInternetReachable(false);
    v->LoadInterstitialAd();  // the plain form needs the network
    EXPECT_EQ(v->adLoadState, AdLoadState::None);
    EXPECT_TRUE(f.h.Logged("No Internet Connection"));
    v->LoadInterstitialAd(1);  // the delayed form does not ask
    f.h.Advance(2);
    EXPECT_EQ(f.sdk->counts.interstitialLoads, loads + 1);
}

TEST(InterstitialAdViewer, NeverComesUpOverTheParentalGate) {
    AdsFixture f;
    f.ads->hasBannerAds = false;
    ASSERT_TRUE(f.StartUp());
    GameConstants::isParentalGateOpen = true;
    AdFrontHook::ShowInterstitialAd();
    f.h.Advance(3);
    EXPECT_EQ(f.sdk->counts.interstitialShows, 0);
    GameConstants::isParentalGateOpen = false;
    f.h.Step(2);
    EXPECT_EQ(f.sdk->counts.interstitialShows, 1) << "shown once the gate has gone";

    // A request that never finds the screen clear is dropped, not kept for ever.
    f.sdk->CloseShown();
    // Gives the closed ad time to reload and the 90 s spacing time to pass, so that only the gate
    // can hold the next request back.
    f.h.Advance(200);
    GameConstants::isParentalGateOpen = true;
    AdFrontHook::ShowInterstitialAd();
    f.h.Advance(AdsHandler::InterstitialWaitLimit + 1);
    // The flag is global and has to be false again before the next test. The 2 s that follow give
    // a request wrongly kept the chance to show.
    GameConstants::isParentalGateOpen = false;
    f.h.Advance(2);
    EXPECT_EQ(f.sdk->counts.interstitialShows, 1);
    EXPECT_TRUE(f.h.Logged("Interstitial request dropped"));
}

TEST(InterstitialAdViewer, WaitsForTheSceneSwitchThatAskedForIt) {
    AdsFixture f;
    f.h.BootFramework();
    f.ads->hasBannerAds = false;
    ASSERT_TRUE(f.StartUp());
    ShellServices::SwitchScene(GameScenes::HomeScene);
    // Without a switch in progress, the missing ad below would prove nothing.
    ASSERT_TRUE(ShellServices::IsSwitching());
    AdFrontHook::ShowInterstitialAd();  // what the switch does once the scene has loaded
    f.h.Step();
    EXPECT_EQ(f.sdk->counts.interstitialShows, 0);
    ASSERT_TRUE(f.h.RunUntil([] { return !ShellServices::IsSwitching(); }, 5));
    f.h.Step(2);
    EXPECT_EQ(f.sdk->counts.interstitialShows, 1);
}

TEST(BannerAdViewer, RetriesEveryTenSecondsAfterAnErrorAndThirtyWhileOffline) {
    for (bool offline : {false, true}) {
        AdsFixture f(0.1f);
        f.ads->hasInterstitialAds = false;
        f.sdk->bannerFill = false;
        // Lets start-up pass before the network is cut, so the counts taken below leave out the
        // first banner.
        f.h.Advance(1);
        DeviceInfo::SetInternetReachable(!offline);
        const int created = f.sdk->counts.bannersCreated, loads = f.sdk->counts.bannerLoads;
        f.h.Advance(95);
        const int period = offline ? 30 : 10;
        // In 95 s there are about 9 attempts at one per 10 s, or 3 at one per 30 s. An attempt
        // made offline still counts as a created banner, though no load follows it.
        EXPECT_NEAR(f.sdk->counts.bannersCreated - created, 95 / period, 1) << offline;
        if (offline) {
            EXPECT_EQ(f.sdk->counts.bannerLoads, loads) << "no request goes out offline";
        }
        DeviceInfo::SetInternetReachable(true);
        // Just over the longer, offline period, so a retry scheduled before the network came back
        // also falls within it.
        f.h.Advance(31);
        EXPECT_GT(f.sdk->counts.bannerLoads, loads) << "back online, the banner loads again";
    }
}

TEST(BannerAdViewer, AReloadKeepsTheVisibilityLastAskedFor) {
    AdsFixture f(0.1f);
    f.ads->hasInterstitialAds = false;
    f.ads->ShowBannerAtStart = true;
    // The queued outcome fills the first load; bannerFill then makes the later ones fail. The
    // third load is thus the retry after the failed reload, and it must still respect the hide
    // request.
    f.sdk->bannerOutcomes.push_back({true});
    f.sdk->bannerFill = false;
    ASSERT_TRUE(f.h.RunUntil([&] { return f.sdk->counts.bannerLoads == 1; }, 5));
    EXPECT_TRUE(f.sdk->lastBanner->IsVisible()) << "the first banner shows as configured";
    f.ads->HideBannerAd();  // the home screen opens
    f.ads->LoadBannerAd();
    ASSERT_TRUE(f.h.RunUntil([&] { return f.sdk->counts.bannerLoads == 3; }, 30)) << "a reload, then a retry";
    EXPECT_FALSE(f.sdk->lastBanner->IsVisible());
    EXPECT_FALSE(f.ads->IsBannerAdShowing());
    f.ads->ShowBannerAd();
    EXPECT_TRUE(f.sdk->lastBanner->IsVisible());
}

TEST(AdViewers, HoursOfFailuresKeepRetriesAndTimersBounded) {
    AdsFixture f(0.5f);
    f.sdk->interstitialFill = false;
    f.sdk->bannerFill = false;
    f.h.Advance(30);
    // Taken after 30 s, when start-up is over, as the baseline for the routine count. Retries that
    // piled up would push the maximum beyond it.
    const size_t routines = RoutineScheduler::Count();
    size_t maxRoutines = 0, maxPending = 0;
    const float hours = 6;
    for (float t = 0; t < hours * 3600; t += 60) {
        f.h.Advance(60);
        maxRoutines = std::max(maxRoutines, RoutineScheduler::Count());
        maxPending = std::max(maxPending, AdCallbacks::Pending());
    }
    EXPECT_EQ(f.sdk->counts.interstitialLoads, 21);
    // One banner attempt per 10 s retry (plus the frame its answer takes), never a burst.
    EXPECT_LE(f.sdk->counts.bannerLoads, static_cast<int>(hours * 3600 / 10) + 10);
    EXPECT_GE(f.sdk->counts.bannerLoads, static_cast<int>(hours * 3600 / 11));
    EXPECT_LE(maxRoutines, routines + 2);
    EXPECT_LE(maxPending, 2u);
}

TEST(RewardedAdViewer, ShowsWhenLoadedAndRaisesTheReward) {
    AdsFixture f;
    f.ads->hasBannerAds = f.ads->hasInterstitialAds = false;
    auto* r = SceneObject::Create("Rewarded")->AddComponent<RewardedAdViewer>();
    int earned = 0;
    r->OnRewardEarned.AddListener([&] { ++earned; });
    EXPECT_FALSE(r->ShowRewardedAd()) << "nothing loaded yet";
    EXPECT_TRUE(f.h.Logged("Rewarded ad is not loaded yet. Loading Now!!"));
    // The refused show above already started the load, so the test only has to wait for it.
    ASSERT_TRUE(f.h.RunUntil([&] { return r->IsAdLoaded(); }, 5));
    EXPECT_TRUE(r->ShowRewardedAd());
    f.sdk->CloseShown();
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(f.h.Logged("User has earned the reward. Reward type : stars Reward amount : 2.5"));
    EXPECT_EQ(r->adLoadState, AdLoadState::Loading) << "reloads at once after a close";
    // While a load is under way, a refused show logs a different message from the one given when
    // nothing was loading.
    EXPECT_FALSE(r->ShowRewardedAd());
    EXPECT_TRUE(f.h.Logged("Rewarded ad is not ready yet."));
}
