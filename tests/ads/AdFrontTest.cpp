/*
 * Tests the ad front from consent through start-up to show requests, against a scripted SDK and
 * consent module. A case builds an AdsFixture, sets its options and faults, steps the harness,
 * then reads the SDK's counters, its recorded requests and the log. The fixture creates the
 * handler without running a frame, which leaves room to change settings before start-up. StartUp
 * returns true once the interstitial has loaded, so tests that need a running SDK assert it first.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/UmpPrivacyButton.h"
#include "platform/core/Screen.h"
#include "platform/input/ApplicationFocus.h"
#include "platform/ui/Button.h"

TEST(AdFront, ConsentFailuresKeepTheSdkStoppedAndEveryViewerIdle) {
    enum Fault { UpdateError, FormError, AdsNotAllowed };
    for (Fault fault : {UpdateError, FormError, AdsNotAllowed}) {
        AdsFixture f;
        if (fault == UpdateError) f.consent->updateError = "no consent server";
        if (fault == FormError) {
            // A first run: no earlier consent to fall back on, and the form fails.
            f.consent->formError = "form could not load";
            f.consent->canRequestAds = false;
        }
        if (fault == AdsNotAllowed) f.consent->canRequestAds = false;
        // A minute is far more than the 2 s an interstitial waits before its first load, so a load
        // that was merely delayed would show up in the counts.
        f.h.Advance(60);
        EXPECT_EQ(f.sdk->counts.initialize, 0) << fault;
        EXPECT_FALSE(f.ads->IsInitialized()) << fault;
        EXPECT_EQ(f.sdk->counts.interstitialLoads + f.sdk->counts.bannerLoads + f.sdk->counts.bannersCreated,
                  0)
            << fault;
        // A failed update ends the flow before any form is asked for. The other two faults come at
        // the form or after it, so one form is counted.
        EXPECT_EQ(f.consent->forms, fault == UpdateError ? 0 : 1) << fault;
        // The app goes on: a show request is answered with a log line, not a crash or an ad.
        f.ads->ShowInterstitialAd();
        f.ads->ShowBannerAd();
        f.h.Step(3);
        EXPECT_EQ(f.sdk->counts.interstitialShows, 0) << fault;
    }
}

TEST(AdFront, StartsTheSdkAfterConsentWithTheAudienceTagsOnEveryRequest) {
    struct Case {
        bool childDirected, underAge;
    };
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        AdsFixture f;
        f.ads->isChildDirected = c.childDirected;
        f.ads->tagForUnderAgeOfConsent = c.underAge;
        ASSERT_TRUE(f.StartUp());
        EXPECT_TRUE(f.sdk->raiseOnMainThread);
        // Once after the update and once after the form, as the consent flow allows.
        EXPECT_GE(f.sdk->counts.initialize, 1);
        EXPECT_TRUE(f.h.Logged("Adapter: ScriptedAdapter is initialized."));
        ASSERT_TRUE(f.consent->lastParameters);
        EXPECT_EQ(f.consent->lastParameters->tagForUnderAgeOfConsent, c.underAge);
        // The request configuration is set only for a child-directed audience, so the last case
        // expects it to be absent.
        EXPECT_EQ(f.sdk->configuration.has_value(), c.childDirected);
        // An empty list would let the loop below pass without checking a single request.
        ASSERT_FALSE(f.sdk->requests.empty());
        for (const AdRequest& r : f.sdk->requests) {
            EXPECT_EQ(r.childDirected, c.childDirected);
            EXPECT_EQ(r.underAgeOfConsent, c.underAge);
        }
        // rfind with start position 0 can match only at the very beginning, so this is a test for
        // the prefix.
        EXPECT_EQ(f.sdk->unitIds.front().rfind("test/", 0), 0u) << "test ids by default";
    }
}

TEST(AdFront, FormatsTurnedOffCreateNoViewerAndIgnoreEveryRequest) {
    AdsFixture f;
    // The fixture switched both formats on, so they have to be off again before the first frame
    // runs.
    f.ads->hasBannerAds = false;
    f.ads->hasInterstitialAds = false;
    f.h.Advance(10);
    EXPECT_EQ(f.ads->Owner()->GetComponent<BannerAdViewer>(), nullptr);
    EXPECT_EQ(f.ads->Owner()->GetComponent<InterstitialAdViewer>(), nullptr);
    f.ads->ShowBannerAd();
    f.ads->LoadBannerAd();
    f.ads->ShowInterstitialAd();
    f.ads->LoadInterstitialAd();
    f.h.Advance(10);
    EXPECT_FALSE(f.ads->IsBannerAdShowing());
    EXPECT_EQ(f.sdk->counts.interstitialLoads + f.sdk->counts.bannersCreated, 0);
}

TEST(AdFront, RequestsBeforeStartUpAreIgnored) {
    AdsFixture f;
    EXPECT_FALSE(f.ads->AdsStarted());
    f.ads->ShowBannerAd();
    f.ads->ShowInterstitialAd();
    EXPECT_FALSE(f.ads->IsBannerAdShowing());
    // One frame is enough to start the handler, so the two show calls above fall before its start.
    f.h.Step();
    EXPECT_TRUE(f.ads->AdsStarted());
}

TEST(AdFront, BannerSizeFollowsTheConfiguredKind) {
    Screen::SetSize(720, 1280);  // 360 points wide
    struct Case {
        int kind;
        bool customWidth;
        AdSize expected;
        bool complaint;
    } cases[] = {
        {0, false, AdSize::Banner(), false},
        {2, false, AdSize::MediumRectangle(), false},
        {4, false, AdSize::Leaderboard(), false},
        {5, true, AdSize::AnchoredAdaptive(400), false},
        {5, false, AdSize::AnchoredAdaptive(360), false},
        {3, false, AdSize::Banner(), true},
        {7, false, AdSize::Banner(), true},
    };
    // The configured width of 400 counts only with the custom flag; without it the adaptive banner
    // takes the screen's 360 points. Kinds 3 and 7 fall back to the standard banner and log a
    // complaint. In pixels the 400-point banner is 800 wide.
    for (const Case& c : cases) {
        AdsFixture f;
        f.ads->bannerAdSize = static_cast<BannerAdSizeEnum>(c.kind);
        f.ads->bannerAdCustomWidth = c.customWidth;
        f.ads->bannerAdWidth = 400;
        ASSERT_TRUE(f.StartUp());
        EXPECT_EQ(f.sdk->lastBannerSize, c.expected) << c.kind;
        EXPECT_EQ(f.h.Logged("Ad Size Not Proper"), c.complaint) << c.kind;
        // Pixels follow the screen: two pixels a point on a 720-wide screen.
        EXPECT_EQ(f.ads->BannerSize().x, c.expected.width * 2.f) << c.kind;
        EXPECT_EQ(f.ads->BannerSize().y, c.expected.height * 2.f) << c.kind;
    }
    // The adaptive height follows the width: 50 at 100 points, 56 at 360 and 90 at 2000.
    EXPECT_EQ(AdSize::AnchoredAdaptive(360).height, 56);
    EXPECT_EQ(AdSize::AnchoredAdaptive(100).height, 50);
    EXPECT_EQ(AdSize::AnchoredAdaptive(2000).height, 90);
}

TEST(AdFront, PrivacyButtonFollowsTheRequirementAndTheNetwork) {
    using S = ConsentModule::PrivacyOptionsRequirementStatus;
    struct Case {
        S status;
        bool online;
        bool kept, interactable;
    } cases[] = {
        {S::Required, true, true, true},
        {S::Unknown, true, true, false},
        {S::NotRequired, true, false, false},
        {S::Required, false, false, false},
    };
    // An unknown status keeps the button but disables it, while "not required" or a missing
    // network removes the object altogether.
    for (const Case& c : cases) {
        AdsFixture f;
        f.consent->status = c.status;
        DeviceInfo::SetInternetReachable(c.online);
        SceneObject* o = SceneObject::Create("PrivacyButton");
        auto* button = o->AddComponent<Button>();
        o->AddComponent<UmpPrivacyButton>();
        // The Ref turns null when the object is destroyed, which is how the test sees that the
        // button was removed.
        Ref<SceneObject> kept(o);
        f.h.Step(3);
        EXPECT_EQ(static_cast<bool>(kept), c.kept) << static_cast<int>(c.status) << c.online;
        // The raw button pointer dangles once its object is gone, so nothing below may run then.
        if (!kept) continue;
        EXPECT_EQ(button->Interactable(), c.interactable);
        // Pressing a disabled button must open no form, hence the expected count of 0 in that
        // case.
        button->Press();
        f.h.Step(3);
        EXPECT_EQ(f.consent->privacyForms, c.interactable ? 1 : 0);
        EXPECT_EQ(f.h.Logged("Showing privacy options form using button."), c.interactable);
    }
}

TEST(AdFront, RegainedFocusShowsTheBannerAgainOnlyWhenItWasShowing) {
    for (bool showing : {true, false}) {
        AdsFixture f;
        ASSERT_TRUE(f.StartUp());
        showing ? f.ads->ShowBannerAd() : f.ads->HideBannerAd();
        // Hides the SDK's banner directly, without the handler, so the handler's own record of
        // what was asked for stays as it was.
        f.sdk->lastBanner->Hide();  // what the system did while the app was away
        ApplicationFocus::changed.Invoke(false);
        ApplicationFocus::changed.Invoke(true);
        EXPECT_EQ(f.sdk->lastBanner->IsVisible(), showing);
    }
}
