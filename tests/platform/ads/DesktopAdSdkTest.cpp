/*
 * Drives the desktop ad SDK in its two modes and checks the timing its callers depend on. Null
 * mode answers a load with an error in a later frame; Placeholder mode delivers banners and cards
 * drawn by PlaceholderAdViews. Loads are answered while the harness steps, so the tests register
 * callbacks first and then run frames. Screen size and the URL recorder are shared settings, reset
 * by the tests that change them.
 */
#include "platform/ads/DesktopAdSdk.h"

#include <gtest/gtest.h>

#include "platform/ads/PlaceholderAdViews.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace {
// Depth-first search that tests the object itself before its children, so the first match in child
// order wins. A null root gives null.
SceneObject* Find(SceneObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->Name() == name) return root;
    for (int i = 0; i < root->GetTransform()->ChildCount(); ++i)
        if (SceneObject* o = Find(root->GetTransform()->GetChild(i)->Owner(), name)) return o;
    return nullptr;
}
}  // namespace

TEST(DesktopAdSdk, NullModeAnswersEveryLoadWithNoFillOnALaterFrame) {
    Harness h;
    DesktopAdSdk sdk(DesktopAdSdk::Mode::Null);
    std::optional<AdError> error;
    bool answered = false;
    sdk.LoadInterstitial("unit", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
                             answered = true;
                             error = e;
                             EXPECT_EQ(ad, nullptr);
                         });
    EXPECT_FALSE(answered) << "never inside the call";
    h.Step(2);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "No fill");
    EXPECT_TRUE(h.Logged("interstitial request for unit (child-directed, not under the age of consent)"));
}

TEST(DesktopAdSdk, PlaceholderBannerHasItsPixelSizeAtItsPositionAndHidesAtOnce) {
    Harness h;
    // 1080 pixels at three per point are 360 points across, so the banner's 960 x 150 pixels stand
    // for 320 x 50 points.
    Screen::SetSize(1080, 2400);  // three pixels a point
    DesktopAdSdk sdk(DesktopAdSdk::Mode::Placeholder);
    auto banner = sdk.CreateBanner("unit", AdSize::Banner(), AdPosition::Top);
    bool loaded = false;
    banner->events.onLoaded = [&] { loaded = true; };
    banner->Load(AdRequest{});
    // Show comes before the load has been answered; the banner must still be visible once it
    // arrives.
    banner->Show();
    ASSERT_TRUE(h.RunUntil([&] { return loaded; }, 3));
    EXPECT_EQ(banner->WidthPx(), 960);
    EXPECT_EQ(banner->HeightPx(), 150);
    EXPECT_EQ(PlaceholderAdViews::VisibleBanners(), 1);
    banner->Hide();
    EXPECT_EQ(PlaceholderAdViews::VisibleBanners(), 0) << "in the same frame";
    banner->Show();
    // Destroyed while shown, so it has to take its own view down without a Hide.
    banner->Destroy();
    EXPECT_EQ(PlaceholderAdViews::VisibleBanners(), 0);
    // 1536 / 768 gives two pixels a point, so the same 320 points are now 640 pixels.
    Screen::SetSize(1536, 2048);  // a tablet: 768 points across
    EXPECT_EQ(sdk.CreateBanner("unit", AdSize::Banner(), AdPosition::Top)->WidthPx(), 640);
    Screen::SetSize(720, 1280);
}

TEST(DesktopAdSdk, PlaceholderCardClosesOnlyAfterItsDelayAndAClickOpensNothing) {
    Harness h;
    std::vector<std::string> urls;
    // Collects the addresses that would be opened, so the empty list at the end proves the click
    // opened none.
    UrlOpener::SetRecorder([&](const std::string& u) { urls.push_back(u); });
    DesktopAdSdk sdk(DesktopAdSdk::Mode::Placeholder);
    std::shared_ptr<InterstitialAd> ad;
    sdk.LoadInterstitial("unit", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
    ASSERT_TRUE(h.RunUntil([&] { return ad != nullptr; }, 3));
    int clicks = 0, closes = 0;
    ad->events.onClicked = [&] { ++clicks; };
    ad->events.onClosed = [&] { ++closes; };
    ASSERT_TRUE(ad->CanShow());
    ad->Show();
    EXPECT_FALSE(ad->CanShow()) << "an ad shows once";
    EXPECT_TRUE(PlaceholderAdViews::IsCardShowing());
    SceneObject* card = nullptr;
    // The card is looked for in the persistent scene, not the current one; the loop stops at the
    // first root that contains it.
    for (const auto& root : SceneManager::PersistentScene()->Roots())
        if ((card = Find(root.get(), "HouseCard"))) break;
    ASSERT_NE(card, nullptr);
    SceneObject* close = Find(card, "Close");
    ASSERT_NE(close, nullptr);
    Find(card, "Box")->GetComponent<Button>()->Press();
    EXPECT_EQ(clicks, 1);
    // 1.9 s is just short of the 2 s delay; the next 1.2 s bring the total to 3.1 s, well past it.
    h.Advance(1.9f);
    EXPECT_FALSE(close->ActiveSelf()) << "no way out before 2 s";
    h.Advance(1.2f);
    ASSERT_TRUE(close->ActiveSelf());
    close->GetComponent<Button>()->Press();
    h.Step();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(PlaceholderAdViews::IsCardShowing());
    EXPECT_TRUE(urls.empty());
    // The recorder holds a reference to the local list, so it must be removed before the test
    // returns.
    UrlOpener::SetRecorder(nullptr);
}
