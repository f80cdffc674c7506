#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/ConsentModule.h"

// The desktop has no ad network, and an app for children should not talk to one from a test
// machine, so this SDK makes no network traffic at all.
//   Null:        initialisation succeeds with no adapters; every load fails with "No fill".
//   Placeholder: loads succeed after a short delay with house ads drawn by our own UI: a banner
//                of the requested pixel size at its position, and an interstitial card whose
//                close button appears after 2 to 3 s. A click is logged and opens nothing.
// The mode comes from `--ads null|placeholder` (null when absent).
class DesktopAdSdk : public AdSdk {
public:
    enum class Mode { Null, Placeholder };
    // What the house ads show; the app supplies its own art and words.
    struct Style {
        std::string bannerText = "Ad";
        std::string cardTitle = "Ad";
        std::string cardText;
        std::string panelSprite;  // a sliced panel; a plain colour without one
        std::string closeSprite;
        std::string iconSprite;
    };

    explicit DesktopAdSdk(Mode mode);
    // From the program's --ads (null, placeholder) and --consent (not-required, required); false
    // for a word it does not know. The SDK made next takes them.
    static bool Configure(const std::string& mode, const std::string& consent);
    static Mode ConfiguredMode();
    static void SetStyle(Style style);
    static const Style& CurrentStyle();

    Mode GetMode() const { return _mode; }
    // Every request's tags as the network would have seen them.
    const std::vector<AdRequest>& Requests() const { return _requests; }

    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    void SetRaiseEventsOnMainThread(bool) override {}
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialCallback done) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedCallback done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;

    static constexpr double LoadDelaySeconds = 0.5;

private:
    void Record(const char* format, const std::string& unitId, const AdRequest& request);
    Mode _mode;
    RequestConfiguration _configuration;
    std::vector<AdRequest> _requests;
};

// No consent form is needed on the desktop: the update succeeds, ads may be requested, and no
// privacy options are required (so the settings button removes itself), unless the run asks for
// them with `--consent required`; the options "form" is then only a log line.
class DesktopConsentModule : public ConsentModule {
public:
    DesktopConsentModule();
    void Update(const RequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done dismissed) override;
    bool CanRequestAds() const override { return _updated; }
    PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const override {
        if (!_updated) return PrivacyOptionsRequirementStatus::Unknown;
        return _required ? PrivacyOptionsRequirementStatus::Required
                         : PrivacyOptionsRequirementStatus::NotRequired;
    }
    void ShowPrivacyOptionsForm(Done dismissed) override;

private:
    bool _updated = false;
    bool _required = false;
};
