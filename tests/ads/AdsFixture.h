#pragma once
#include <memory>

#include "ads/AdsHandler.h"
#include "ads/BannerAdViewer.h"
#include "ads/InterstitialAdViewer.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/ConsentModule.h"
#include "platform/ads/ScriptedAdSdk.h"
#include "platform/core/SceneObject.h"
#include "platform/system/DeviceInfo.h"
#include "support/Harness.h"

// An ad front on its own object over the scripted SDK and consent module, online, with both
// formats on unless a test turns them off before the first frame.
struct AdsFixture {
    Harness h;
    std::shared_ptr<ScriptedAdSdk> sdk = std::make_shared<ScriptedAdSdk>();
    std::shared_ptr<ScriptedConsentModule> consent = std::make_shared<ScriptedConsentModule>();
    AdsHandler* ads = nullptr;

    explicit AdsFixture(float frameTime = 0.1f) : h(frameTime) {
        AdSdk::SetCurrent(sdk);
        ConsentModule::SetCurrent(consent);
        DeviceInfo::SetInternetReachable(true);
        ads = SceneObject::Create("AdsHandler")->AddComponent<AdsHandler>();
        ads->hasBannerAds = true;
        ads->hasInterstitialAds = true;
    }
    ~AdsFixture() { DeviceInfo::ClearInternetReachableOverride(); }

    InterstitialAdViewer* interstitial() const { return ads ? ads->GetInterstitialAdViewer() : nullptr; }
    BannerAdViewer* banner() const { return ads ? ads->GetBannerAdViewer() : nullptr; }
    // Until the SDK has started and the interstitial's first load has been answered.
    bool StartUp() {
        return h.RunUntil(
            [&] { return interstitial() && interstitial()->adLoadState == AdLoadState::Loaded; }, 10);
    }
};
