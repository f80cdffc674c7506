#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/ConsentModule.h"

// The ad SDK for tests: every result is scripted, every call counted, every request kept.
// Results arrive like the real ones, on the main thread a frame (or `latency` seconds) later.
class ScriptedAdSdk : public AdSdk {
public:
    // What the next load of a format returns; when a queue is empty, the fill flag decides.
    struct Outcome {
        bool fill = true;
        std::string error = "No fill";
    };
    struct Counts {
        int initialize = 0, interstitialLoads = 0, rewardedLoads = 0, bannersCreated = 0, bannerLoads = 0;
        int interstitialShows = 0, rewardedShows = 0;
    };

    std::vector<AdapterStatus> adapters{{"ScriptedAdapter", true}};
    bool interstitialFill = true, rewardedFill = true, bannerFill = true;
    bool failToOpen = false;  // the next shows report "failed to open"
    double latency = 0;
    std::deque<Outcome> interstitialOutcomes, rewardedOutcomes, bannerOutcomes;

    Counts counts;
    std::vector<AdRequest> requests;  // in call order, every format
    std::optional<RequestConfiguration> configuration;
    bool raiseOnMainThread = false;
    std::vector<double> interstitialLoadTimes;  // game time of each load call

    // The full-screen ad on show, if any; tests close it as a user would.
    std::shared_ptr<InterstitialAd> shownInterstitial;
    std::shared_ptr<RewardedAd> shownRewarded;
    void CloseShown();
    std::shared_ptr<BannerView> lastBanner;

    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    void SetRaiseEventsOnMainThread(bool value) override { raiseOnMainThread = value; }
    void SetRequestConfiguration(const RequestConfiguration& c) override { configuration = c; }
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialCallback done) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedCallback done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;

    std::vector<std::string> unitIds;
    AdSize lastBannerSize;

    Outcome Next(std::deque<Outcome>& q, bool fill);
};

class ScriptedConsentModule : public ConsentModule {
public:
    std::optional<std::string> updateError, formError, privacyFormError;
    bool canRequestAds = true;
    PrivacyOptionsRequirementStatus status = PrivacyOptionsRequirementStatus::NotRequired;
    int updates = 0, forms = 0, privacyForms = 0;
    std::optional<RequestParameters> lastParameters;

    void Update(const RequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done dismissed) override;
    bool CanRequestAds() const override { return canRequestAds; }
    PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const override { return status; }
    void ShowPrivacyOptionsForm(Done dismissed) override;
};
