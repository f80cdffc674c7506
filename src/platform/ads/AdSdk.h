#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

// What a shown ad tells its owner. Listeners are plain functions; a destroyed ad drops them, so
// nothing fires into an owner that let the ad go.
struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToOpen;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual bool CanShow() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;  // listeners are dropped; a shown card goes away
    virtual std::string ResponseInfo() const = 0;
    FullScreenAdEvents events;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual bool CanShow() const = 0;
    virtual void Show(std::function<void(const Reward&)> onReward) = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;
    FullScreenAdEvents events;
};

class BannerView {
public:
    struct Events {
        std::function<void()> onLoaded;
        std::function<void(const AdError&)> onLoadFailed;
        std::function<void(const AdValue&)> onPaid;
        std::function<void()> onImpression;
        std::function<void()> onClicked;
        std::function<void()> onOpened;
        std::function<void()> onClosed;
    };
    virtual ~BannerView() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;  // takes effect at once: a screenshot of this frame sees it
    virtual void Hide() = 0;
    virtual void Destroy() = 0;  // listeners are dropped
    virtual bool IsVisible() const = 0;
    virtual int WidthPx() const = 0;
    virtual int HeightPx() const = 0;
    virtual std::string ResponseInfo() const = 0;
    Events events;
};

// The mobile ad SDK as the app uses it. Every callback arrives on the main thread on a later
// frame than the call that asked for it (see AdCallbacks), never inside the call.
class AdSdk {
public:
    using InterstitialCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    using RewardedCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    virtual ~AdSdk() = default;
    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual void SetRaiseEventsOnMainThread(bool value) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialCallback done) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedCallback done) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;

    // The SDK in use: the desktop stand-in unless a test installs another. Reset with the world.
    static AdSdk& Current();
    // The SDK and the consent module forgotten (the next Current() makes the desktop stand-ins).
    static void Reset();
    static void SetCurrent(std::shared_ptr<AdSdk> sdk);
};
