/*
 * Stands in for the ad and consent services by answering each call from preset fields. A load or
 * update counts itself, fixes its answer on the spot and posts it through AdCallbacks, so the
 * caller gets its result only after the call has returned. A full-screen ad that opens stores
 * itself on the SDK, and CloseShown later finds it there to pay the reward and raise the closed
 * event. Ads and banners hold a plain pointer to the SDK, which must therefore outlive them.
 */
#include "platform/ads/ScriptedAdSdk.h"

#include "platform/ads/AdCallbacks.h"
#include "platform/core/Time.h"

namespace {
// One class serves both full-screen formats: they differ only in the reward.
template <class Base>
class ScriptedFullScreen : public Base {
public:
    ScriptedFullScreen(ScriptedAdSdk* sdk) : _sdk(sdk) {}
    // One show uses the ad up, even a show that failed to open, because nothing resets _shown.
    bool CanShow() const { return !_shown && !_destroyed; }
    std::string ResponseInfo() const override { return "scripted response"; }
    void Destroy() override {
        _destroyed = true;
        // Later events find no handler. A failure already posted carries its own copy of the
        // handler and still arrives.
        this->events = {};
    }
    // Opened and impression are raised inside the caller's Show, while a failure is posted and
    // arrives after Show has returned.
    void Open(std::function<void()> reward) {
        _shown = true;
        if (_sdk->failToOpen) {
            if (auto f = this->events.onFailedToOpen)
                AdCallbacks::Post([f] { f(AdError{2, "scripted failure to open"}); });
            return;
        }
        // Held until Close, and set before onOpened so that a handler closing the ad at once still
        // gets the reward paid.
        _reward = std::move(reward);
        if (this->events.onOpened) this->events.onOpened();
        if (this->events.onImpression) this->events.onImpression();
    }
    void Close() {
        // The reward comes before the closed event, and clearing it keeps a second Close from
        // paying again. Interstitials pass nullptr, so they skip this step.
        if (_reward) _reward();
        _reward = nullptr;
        if (this->events.onClosed) this->events.onClosed();
    }

protected:
    ScriptedAdSdk* _sdk;

private:
    bool _shown = false, _destroyed = false;
    std::function<void()> _reward;
};

class ScriptedInterstitial : public ScriptedFullScreen<InterstitialAd>,
                             public std::enable_shared_from_this<ScriptedInterstitial> {
public:
    using ScriptedFullScreen::ScriptedFullScreen;
    bool CanShow() const override { return ScriptedFullScreen::CanShow(); }
    void Show() override {
        _sdk->counts.interstitialShows++;
        // Stored before Open, so an onOpened handler can already reach the ad through the SDK.
        // shared_from_this needs an ad owned by a shared_ptr, as LoadInterstitial makes it.
        if (!_sdk->failToOpen) _sdk->shownInterstitial = shared_from_this();
        Open(nullptr);
    }
};

class ScriptedRewarded : public ScriptedFullScreen<RewardedAd>,
                         public std::enable_shared_from_this<ScriptedRewarded> {
public:
    using ScriptedFullScreen::ScriptedFullScreen;
    bool CanShow() const override { return ScriptedFullScreen::CanShow(); }
    void Show(std::function<void(const Reward&)> onReward) override {
        _sdk->counts.rewardedShows++;
        if (!_sdk->failToOpen) _sdk->shownRewarded = shared_from_this();
        // The reward is the same for each ad and reaches onReward when CloseShown closes it, not
        // here.
        Open([onReward] {
            if (onReward) onReward(Reward{"stars", 2.5});
        });
    }
};

class ScriptedBanner : public BannerView, public std::enable_shared_from_this<ScriptedBanner> {
public:
    ScriptedBanner(ScriptedAdSdk* sdk, AdSize size) : _sdk(sdk), _size(size) {}
    void Load(const AdRequest& request) override {
        _sdk->counts.bannerLoads++;
        _sdk->requests.push_back(request);
        // Taken now rather than on delivery, so changing the queue or flag during the wait affects
        // only later loads.
        auto outcome = _sdk->Next(_sdk->bannerOutcomes, _sdk->bannerFill);
        // A waiting answer does not keep the banner alive; if the banner is gone by then, the
        // answer is dropped.
        std::weak_ptr<ScriptedBanner> self = weak_from_this();
        AdCallbacks::Post(
            [self, outcome] {
                auto b = self.lock();
                if (!b) return;
                if (outcome.fill) {
                    b->_loaded = true;
                    if (b->events.onLoaded) b->events.onLoaded();
                } else if (b->events.onLoadFailed) {
                    b->events.onLoadFailed(AdError{3, outcome.error});
                }
            },
            _sdk->latency);
    }
    void Show() override { _visible = true; }
    void Hide() override { _visible = false; }
    void Destroy() override {
        events = {};
        destroyed = true;
    }
    bool IsVisible() const override { return _visible && !destroyed; }
    // Adding a half before the cast rounds to the nearest pixel: 50 points at 2.75 pixels per
    // point are 137.5 and give 138.
    int WidthPx() const override { return static_cast<int>(_size.width * AdPixelsPerPoint() + 0.5f); }
    int HeightPx() const override { return static_cast<int>(_size.height * AdPixelsPerPoint() + 0.5f); }
    std::string ResponseInfo() const override { return "scripted banner"; }
    bool destroyed = false;

private:
    ScriptedAdSdk* _sdk;
    AdSize _size;
    bool _loaded = false, _visible = false;
};
}  // namespace

// Scripted outcomes are used up from the front. With one queued, the first load takes it and the
// second falls back to the flag, with the default error text if that flag is false.
ScriptedAdSdk::Outcome ScriptedAdSdk::Next(std::deque<Outcome>& q, bool fill) {
    if (q.empty()) return Outcome{fill};
    Outcome o = q.front();
    q.pop_front();
    return o;
}

void ScriptedAdSdk::Initialize(std::function<void(const InitializationStatus&)> done) {
    counts.initialize++;
    InitializationStatus status{adapters};
    AdCallbacks::Post(
        [done = std::move(done), status] {
            if (done) done(status);
        },
        latency);
}

void ScriptedAdSdk::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                     InterstitialCallback done) {
    counts.interstitialLoads++;
    requests.push_back(request);
    unitIds.push_back(unitId);
    interstitialLoadTimes.push_back(Time::TimeD());
    Outcome o = Next(interstitialOutcomes, interstitialFill);
    auto ad = o.fill ? std::make_shared<ScriptedInterstitial>(this) : nullptr;
    // The callback gets either an ad and no error, or null and an error with the outcome's text.
    AdCallbacks::Post(
        [done = std::move(done), ad, o] {
            if (!done) return;
            if (ad)
                done(ad, std::nullopt);
            else
                done(nullptr, AdError{3, o.error});
        },
        latency);
}

void ScriptedAdSdk::LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedCallback done) {
    counts.rewardedLoads++;
    requests.push_back(request);
    unitIds.push_back(unitId);
    Outcome o = Next(rewardedOutcomes, rewardedFill);
    auto ad = o.fill ? std::make_shared<ScriptedRewarded>(this) : nullptr;
    AdCallbacks::Post(
        [done = std::move(done), ad, o] {
            if (!done) return;
            if (ad)
                done(ad, std::nullopt);
            else
                done(nullptr, AdError{3, o.error});
        },
        latency);
}

// The position is ignored. The SDK keeps a reference in lastBanner, so the latest banner lives
// until the next one replaces it.
std::shared_ptr<BannerView> ScriptedAdSdk::CreateBanner(const std::string& unitId, AdSize size, AdPosition) {
    counts.bannersCreated++;
    unitIds.push_back(unitId);
    lastBannerSize = size;
    lastBanner = std::make_shared<ScriptedBanner>(this, size);
    return lastBanner;
}

void ScriptedAdSdk::CloseShown() {
    // The slots hold interface pointers, and the cast reaches the scripted Close. An empty slot
    // casts to null and is skipped.
    if (auto ad = std::dynamic_pointer_cast<ScriptedInterstitial>(shownInterstitial)) ad->Close();
    if (auto ad = std::dynamic_pointer_cast<ScriptedRewarded>(shownRewarded)) ad->Close();
    shownInterstitial.reset();
    shownRewarded.reset();
}

void ScriptedConsentModule::Update(const RequestParameters& parameters, Done done) {
    updates++;
    lastParameters = parameters;
    // The consent calls copy their error when called and post without `latency`, so that setting
    // delays only the ad SDK's answers.
    AdCallbacks::Post([done = std::move(done), e = updateError] {
        if (done) done(e);
    });
}

void ScriptedConsentModule::LoadAndShowConsentFormIfRequired(Done dismissed) {
    forms++;
    AdCallbacks::Post([dismissed = std::move(dismissed), e = formError] {
        if (dismissed) dismissed(e);
    });
}

void ScriptedConsentModule::ShowPrivacyOptionsForm(Done dismissed) {
    privacyForms++;
    AdCallbacks::Post([dismissed = std::move(dismissed), e = privacyFormError] {
        if (dismissed) dismissed(e);
    });
}
