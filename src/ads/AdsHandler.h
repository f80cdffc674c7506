#pragma once
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class BannerAdViewer;
class InterstitialAdViewer;

enum class BannerAdSizeEnum { Banner = 0, MediumRectangle = 2, LeaderBoard = 4, AdaptiveBanner = 5 };
ENUM_NAMES(BannerAdSizeEnum, {"Banner", BannerAdSizeEnum::Banner},
           {"MediumRectangle", BannerAdSizeEnum::MediumRectangle},
           {"LeaderBoard", BannerAdSizeEnum::LeaderBoard},
           {"AdaptiveBanner", BannerAdSizeEnum::AdaptiveBanner})
ENUM_NAMES(AdPosition, {"Top", AdPosition::Top}, {"Bottom", AdPosition::Bottom},
           {"TopLeft", AdPosition::TopLeft}, {"TopRight", AdPosition::TopRight},
           {"BottomLeft", AdPosition::BottomLeft}, {"BottomRight", AdPosition::BottomRight},
           {"Center", AdPosition::Center})

// The one front through which the app uses advertising. It lives on a persistent object from the
// first scene on: it gathers consent first, starts the ad SDK only once ads may be requested,
// with every request tagged as directed at children, and creates the banner and interstitial
// viewers that do the loading. Before its start-up has run every request is ignored.
class AdsHandler : public Component {
public:
    static AdsHandler* Instance() { return _instance.Get(); }
    bool IsInitialized() const { return _isInitialized; }

    bool isChildDirected = true;
    // Consent law's under-age tag, false as shipped; an app for toddlers may want it on.
    bool tagForUnderAgeOfConsent = false;
    bool hasBannerAds = false;
    bool ShowBannerAtStart = true;
    bool useBannerTestId = true;
    std::string _bannerADUnitId;
    static constexpr const char* _bannerAdTestUnitId = "test/banner";
    AdPosition bannerAdPosition = AdPosition::Bottom;
    BannerAdSizeEnum bannerAdSize = BannerAdSizeEnum::Banner;
    bool bannerAdCustomWidth = false;
    int bannerAdWidth = 320;
    bool hasInterstitialAds = false;
    bool useInterstitialTestId = true;
    std::string _interstitialADUnitId;
    static constexpr const char* _interstitialAdTestUnitId = "test/interstitial";
    float TimeBetweenInterstitialAdInSecs = 90;
    // The house ads of the desktop stand-in: words and art of our own.
    std::string houseBannerText = "More fun for little ones!";
    std::string houseCardTitle = "Toy Phone friends";
    std::string houseCardText = "A house ad: nothing here leaves the app";
    std::string housePanelSprite, houseCloseSprite, houseIconSprite;

    std::string BannerADUnitId() const { return useBannerTestId ? _bannerAdTestUnitId : _bannerADUnitId; }
    std::string InterstitialADUnitId() const {
        return useInterstitialTestId ? _interstitialAdTestUnitId : _interstitialADUnitId;
    }
    AdSize BannerAdSize() const;
    bool IsBannerAdShowing() const;
    Vector2 BannerSize() const;
    // The tags every request of this app carries.
    AdRequest Request() const { return AdRequest{isChildDirected, tagForUnderAgeOfConsent}; }
    bool AdsStarted() const { return adsStarted; }

    void ShowBannerAd();
    void HideBannerAd();
    void LoadBannerAd();
    // An interstitial never covers a scene switch or the parental gate: the request waits
    // (a few seconds at most) until neither is up.
    void ShowInterstitialAd();
    void LoadInterstitialAd();
    static bool IsNetworkReachable();
    // Whether an ad may come up now: no scene switch running, no parental gate open.
    static bool IsScreenClear();
    void OnApplicationFocus(bool hasFocus);

    BannerAdViewer* GetBannerAdViewer() const;
    InterstitialAdViewer* GetInterstitialAdViewer() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static constexpr float InterstitialWaitLimit = 10;
    static void Reflect(ClassBuilder<AdsHandler>& t);

private:
    void GatherConsent();
    void InitializeAds();
    void UpdatePrivacyButton();

    static inline Ref<AdsHandler> _instance;
    bool _duplicate = false;
    bool _isInitialized = false;
    bool adsStarted = false;
    bool _bannerShowing = false;
    int _focusListener = 0;
    Ref<BannerAdViewer> _bannerAdViewer;
    Ref<InterstitialAdViewer> _interstitialAdViewer;
    RoutineHandle _pendingInterstitial;
};
