/*
 * Runs the game's ads from one object that outlives scene changes. Awake claims the single
 * instance and fills the AdFrontHook functions, through which other code can ask for ads without
 * knowing this class. Start asks for consent, sets up the banner and interstitial viewers on the
 * same object and then sets adsStarted; show requests before that are ignored. Interstitial
 * requests also wait for a clear screen, while banner requests go straight to their viewer.
 * OnDestroy takes the hooks back.
 */
#include "ads/AdsHandler.h"

#include "ads/BannerAdViewer.h"
#include "ads/InterstitialAdViewer.h"
#include "ads/UmpPrivacyButton.h"
#include "framework/AdFrontHook.h"
#include "framework/GameConstants.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/SceneHandler.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/ConsentModule.h"
#include "platform/ads/DesktopAdSdk.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/ApplicationFocus.h"
#include "platform/system/DeviceInfo.h"

void AdsHandler::Reflect(ClassBuilder<AdsHandler>& t) {
    t.Field("isChildDirected", &AdsHandler::isChildDirected)
        .Field("tagForUnderAgeOfConsent", &AdsHandler::tagForUnderAgeOfConsent)
        .Field("hasBannerAds", &AdsHandler::hasBannerAds)
        .Field("ShowBannerAtStart", &AdsHandler::ShowBannerAtStart)
        .Field("useBannerTestId", &AdsHandler::useBannerTestId)
        .Field("_bannerADUnitId", &AdsHandler::_bannerADUnitId)
        .Field("bannerAdPosition", &AdsHandler::bannerAdPosition)
        .Field("bannerAdSize", &AdsHandler::bannerAdSize)
        .Field("bannerAdCustomWidth", &AdsHandler::bannerAdCustomWidth)
        .Field("bannerAdWidth", &AdsHandler::bannerAdWidth)
        .Field("hasInterstitialAds", &AdsHandler::hasInterstitialAds)
        .Field("useInterstitialTestId", &AdsHandler::useInterstitialTestId)
        .Field("_interstitialADUnitId", &AdsHandler::_interstitialADUnitId)
        .Field("TimeBetweenInterstitialAdInSecs", &AdsHandler::TimeBetweenInterstitialAdInSecs)
        .Field("houseBannerText", &AdsHandler::houseBannerText)
        .Field("houseCardTitle", &AdsHandler::houseCardTitle)
        .Field("houseCardText", &AdsHandler::houseCardText)
        .Field("housePanelSprite", &AdsHandler::housePanelSprite)
        .Field("houseCloseSprite", &AdsHandler::houseCloseSprite)
        .Field("houseIconSprite", &AdsHandler::houseIconSprite)
        .Method("ShowBannerAd", &AdsHandler::ShowBannerAd)
        .Method("HideBannerAd", &AdsHandler::HideBannerAd)
        .Method("LoadBannerAd", &AdsHandler::LoadBannerAd)
        .Method("ShowInterstitialAd", &AdsHandler::ShowInterstitialAd)
        .Method("LoadInterstitialAd", &AdsHandler::LoadInterstitialAd);
}

AdSize AdsHandler::BannerAdSize() const {
    switch (bannerAdSize) {
        case BannerAdSizeEnum::Banner:
            return AdSize::Banner();
        case BannerAdSizeEnum::MediumRectangle:
            return AdSize::MediumRectangle();
        case BannerAdSizeEnum::LeaderBoard:
            return AdSize::Leaderboard();
        case BannerAdSizeEnum::AdaptiveBanner: {
            // Screen pixels are turned into points and the fraction is cut off: 720 pixels at 2
            // pixels per point give a width of 360. A custom width is used as it stands, already
            // in points.
            int width = bannerAdCustomWidth
                            ? bannerAdWidth
                            : static_cast<int>(static_cast<float>(Screen::Width()) / AdPixelsPerPoint());
            return AdSize::AnchoredAdaptive(width);
        }
    }
    // Reached when bannerAdSize holds a value that no case above names; the standard banner stands
    // in for it.
    LogSink::Error("Ad Size Not Proper");
    return AdSize::Banner();
}

BannerAdViewer* AdsHandler::GetBannerAdViewer() const {
    return _bannerAdViewer.Get();
}

InterstitialAdViewer* AdsHandler::GetInterstitialAdViewer() const {
    return _interstitialAdViewer.Get();
}

// The viewer is null until Start has set it, and stays so with hasBannerAds off; both count as not
// showing.
bool AdsHandler::IsBannerAdShowing() const {
    BannerAdViewer* v = _bannerAdViewer.Get();
    return v && v->IsShowing;
}

Vector2 AdsHandler::BannerSize() const {
    BannerAdViewer* v = _bannerAdViewer.Get();
    return v ? v->SizePx() : Vector2{0, 0};
}

void AdsHandler::Awake() {
    // A second front (a start-up scene loaded again) leaves the first in charge.
    if (_instance && _instance.Get() != this) {
        // Start may still run on this object before the destruction takes effect; the flag makes
        // it return before it asks for consent or adds viewers.
        _duplicate = true;
        Destroy(Owner());
        return;
    }
    _instance = this;
    DontDestroyOnLoad(Owner());
    // The hooks look the instance up at each call instead of capturing this, so a call after the
    // handler has gone does nothing.
    AdFrontHook::ShowInterstitialAd = [] {
        if (AdsHandler* a = Instance()) a->ShowInterstitialAd();
    };
    AdFrontHook::ShowBannerAd = [] {
        if (AdsHandler* a = Instance()) a->ShowBannerAd();
    };
    AdFrontHook::HideBannerAd = [] {
        if (AdsHandler* a = Instance()) a->HideBannerAd();
    };
    _focusListener =
        ApplicationFocus::changed.AddListener(Ref<Object>(this), [this](bool f) { OnApplicationFocus(f); });
    DesktopAdSdk::SetStyle({houseBannerText, houseCardTitle, houseCardText, housePanelSprite,
                            houseCloseSprite, houseIconSprite});
}

void AdsHandler::Start() {
    if (_duplicate) return;
    GatherConsent();
    if (hasBannerAds) {
        // A viewer already placed on the object is used with its own settings; one is added only
        // where there is none.
        BannerAdViewer* v = GetComponent<BannerAdViewer>();
        if (!v) v = Owner()->AddComponent<BannerAdViewer>();
        _bannerAdViewer = v;
        v->StartLoadingAndShowAd();
    }
    if (hasInterstitialAds) {
        InterstitialAdViewer* v = GetComponent<InterstitialAdViewer>();
        if (!v) v = Owner()->AddComponent<InterstitialAdViewer>();
        _interstitialAdViewer = v;
        v->StartLoadingAd();
    }
    // Set last, because the show and hide requests test it and must find the viewers in place.
    adsStarted = true;
}

void AdsHandler::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here, and must not clear the hooks that
    // belong to the first handler.
    if (_instance.Get() != this) return;
    _instance = nullptr;
    AdFrontHook::ShowInterstitialAd = nullptr;
    AdFrontHook::ShowBannerAd = nullptr;
    AdFrontHook::HideBannerAd = nullptr;
}

// Asks for consent in steps, each started from the callback of the one before: update the consent
// information, show the form if one is required, then start the ads if the answer allows it. An
// error is logged and ends its step.
void AdsHandler::GatherConsent() {
    ConsentModule::RequestParameters params;
    params.tagForUnderAgeOfConsent = tagForUnderAgeOfConsent;
    // The answers can arrive after this object has been destroyed, so the callbacks hold a Ref and
    // look it up again instead of capturing this.
    Ref<AdsHandler> self(this);
    ConsentModule::Current().Update(params, [self](std::optional<std::string> error) {
        AdsHandler* a = self.Get();
        if (!a) return;
        if (error) {
            LogSink::Error("Consent information update failed: " + *error);
            return;
        }
        ConsentModule::Current().LoadAndShowConsentFormIfRequired(
            [self](std::optional<std::string> formError) {
                AdsHandler* a = self.Get();
                if (!a) return;
                if (formError) {
                    LogSink::Error("Consent form failed: " + *formError);
                    return;
                }
                if (ConsentModule::Current().CanRequestAds()) a->InitializeAds();
                a->UpdatePrivacyButton();
            });
        // Consent kept from an earlier session may already allow ads, so this check does not
        // depend on the form's callback.
        if (ConsentModule::Current().CanRequestAds()) a->InitializeAds();
    });
}

void AdsHandler::UpdatePrivacyButton() {
    if (UmpPrivacyButton* b = UmpPrivacyButton::Instance()) b->RefreshInteractable();
}

void AdsHandler::InitializeAds() {
    AdSdk& sdk = AdSdk::Current();
    // The callbacks change members and scene objects without any locking, so they have to arrive
    // on the main thread.
    sdk.SetRaiseEventsOnMainThread(true);
    // Set ahead of Initialize, so the tags are in place when the SDK starts up.
    if (isChildDirected) sdk.SetRequestConfiguration({true, tagForUnderAgeOfConsent});
    Ref<AdsHandler> self(this);
    sdk.Initialize([self](const InitializationStatus& status) {
        AdsHandler* a = self.Get();
        if (!a) return;
        LogSink::Info("Ads Initialization Status: " + std::to_string(status.adapters.size()) + " adapters");
        for (const AdapterStatus& s : status.adapters)
            LogSink::Info("Adapter: " + s.name + (s.ready ? " is initialized." : " not ready."));
        // Set once the SDK reports back, even if some adapters are not ready.
        a->_isInitialized = true;
    });
}

void AdsHandler::ShowBannerAd() {
    if (!hasBannerAds || !adsStarted || !_bannerAdViewer) return;
    _bannerAdViewer->SetAdVisibility(true);
    // Remembers what was last asked for, which OnApplicationFocus reads; whether the banner is
    // really up is the viewer's IsShowing.
    _bannerShowing = true;
}

void AdsHandler::HideBannerAd() {
    if (!hasBannerAds || !adsStarted || !_bannerAdViewer) return;
    _bannerAdViewer->SetAdVisibility(false);
    _bannerShowing = false;
}

void AdsHandler::LoadBannerAd() {
    if (!hasBannerAds || !_bannerAdViewer) return;
    _bannerAdViewer->DestroyAndReload();
}

// Clear means no scene switch under way and no parental gate open. The gate is checked both by its
// global flag and by its object being active, so either one is enough to hold an ad back. Without
// a PluginManager only the flag counts.
bool AdsHandler::IsScreenClear() {
    PluginManager* pm = PluginManager::Instance();
    const bool switching = pm && pm->_sceneHandler && pm->_sceneHandler->IsSwitching();
    if (switching || GameConstants::isParentalGateOpen) return false;
    if (PluginManager* pm = PluginManager::Instance(); pm && pm->_parentalGateHandler)
        if (SceneObject* gate = pm->_parentalGateHandler->parentalGate.Get();
            gate && gate->ActiveInHierarchy())
            return false;
    return true;
}

void AdsHandler::ShowInterstitialAd() {
    if (!hasInterstitialAds || !adsStarted || !_interstitialAdViewer) return;
    if (IsScreenClear()) {
        // Cancels a request still waiting from earlier, so that it cannot bring up a second ad
        // after this one.
        StopRoutine(_pendingInterstitial);
        _interstitialAdViewer->ShowInterstitialAd();
        return;
    }
    if (_pendingInterstitial.IsRunning()) return;  // one waiting request is enough
    LogSink::Info("Interstitial request waits for the scene switch or the parental gate to end");
    _pendingInterstitial = StartRoutine([this]() -> Routine {
        const float start = Time::Now();
        // The wait ends on a clear screen or on the time limit, so the screen is tested again
        // below to tell which. If it clears just as the limit passes, the ad is still shown.
        co_await Wait::Until(
            [start] { return IsScreenClear() || Time::Now() - start > InterstitialWaitLimit; });
        if (!IsScreenClear()) {
            LogSink::Warning("Interstitial request dropped: the screen was not clear for " +
                             std::to_string(static_cast<int>(InterstitialWaitLimit)) + " s");
            co_return;
        }
        // The viewer may have gone during the wait, so it is looked up again here.
        if (InterstitialAdViewer* v = _interstitialAdViewer.Get()) v->ShowInterstitialAd();
    });
}

void AdsHandler::LoadInterstitialAd() {
    if (!hasInterstitialAds || !adsStarted || !_interstitialAdViewer) return;
    _interstitialAdViewer->LoadInterstitialAd();
}

bool AdsHandler::IsNetworkReachable() {
    if (DeviceInfo::IsInternetReachable()) return true;
    LogSink::Warning("No Internet Connection");
    return false;
}

void AdsHandler::OnApplicationFocus(bool hasFocus) {
    // Coming back to the app shows the banner again only if the last request was to show it; one
    // hidden by HideBannerAd stays hidden. Losing focus changes nothing.
    if (hasFocus && _bannerShowing) ShowBannerAd();
}
