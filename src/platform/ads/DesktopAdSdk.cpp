/*
 * Answers the app's ad and consent calls on the desktop without a network. Configure sets the mode
 * and the consent answer for objects made afterwards. In placeholder mode a load hands back an ad
 * that draws itself through PlaceholderAdViews; in null mode it reports no fill. Load results,
 * initialisation and consent replies go through AdCallbacks, so they arrive on a later frame and
 * are lost if its queue is cleared first.
 */
#include "platform/ads/DesktopAdSdk.h"

#include "platform/ads/AdCallbacks.h"
#include "platform/ads/PlaceholderAdViews.h"
#include "platform/core/Log.h"

namespace {
DesktopAdSdk::Mode gMode = DesktopAdSdk::Mode::Null;
bool gConsentRequired = false;

DesktopAdSdk::Style& StyleStore() {
    static DesktopAdSdk::Style s;
    return s;
}

const AdError NoFill{3, "No fill"};

std::string Tags(const AdRequest& r) {
    return std::string(r.childDirected ? "child-directed" : "not child-directed") + ", " +
           (r.underAgeOfConsent ? "under the age of consent" : "not under the age of consent");
}

// A full-screen house ad: the same card for both formats.
class PlaceholderFullScreen {
public:
    // One ad is good for one showing: _shown is never set back, so the owner must load another.
    bool CanShow() const { return !_shown; }
    void Show(FullScreenAdEvents& events, std::function<void()> onClosedExtra) {
        _shown = true;
        // The card's callbacks read the listeners through this pointer when they run, so changes
        // made after Show count. The ad must therefore stay alive until its card is closed or
        // Destroy has been called.
        FullScreenAdEvents* ev = &events;
        _card = PlaceholderAdViews::ShowCard(
            [ev] {
                LogSink::Info("Ad stand-in: the house ad was clicked; nothing is opened");
                if (ev->onClicked) ev->onClicked();
            },
            [ev, extra = std::move(onClosedExtra)] {
                // The extra step, the reward for a rewarded ad, comes before onClosed, so an owner
                // reacting to the close already has it.
                if (extra) extra();
                if (ev->onClosed) ev->onClosed();
            });
        if (events.onOpened) events.onOpened();
        if (events.onImpression) events.onImpression();
        if (events.onPaid) events.onPaid(AdValue{0, "USD"});
    }
    void Destroy(FullScreenAdEvents& events) {
        events = {};
        // _card is 0 if the ad was never shown, and its entry is gone once the user has closed it;
        // CloseCard ignores both.
        PlaceholderAdViews::CloseCard(_card);
    }

private:
    bool _shown = false;
    int _card = 0;
};

class DesktopInterstitial : public InterstitialAd {
public:
    bool CanShow() const override { return _ad.CanShow(); }
    void Show() override {
        if (!CanShow()) {
            AdError e{1, "The ad has already been shown"};
            if (events.onFailedToOpen) AdCallbacks::Post([f = events.onFailedToOpen, e] { f(e); });
            return;
        }
        _ad.Show(events, nullptr);
    }
    void Destroy() override { _ad.Destroy(events); }
    std::string ResponseInfo() const override { return "house ad (desktop stand-in)"; }

private:
    PlaceholderFullScreen _ad;
};

class DesktopRewarded : public RewardedAd {
public:
    bool CanShow() const override { return _ad.CanShow(); }
    void Show(std::function<void(const Reward&)> onReward) override {
        if (!CanShow()) return;
        // The reward hangs on the card's close button. Destroy takes the card away without running
        // this, so it pays nothing.
        _ad.Show(events, [onReward] {
            if (onReward) onReward(Reward{"coins", 1});
        });
    }
    void Destroy() override { _ad.Destroy(events); }
    std::string ResponseInfo() const override { return "house ad (desktop stand-in)"; }

private:
    PlaceholderFullScreen _ad;
};

// A banner keeps two things apart: whether the owner wants it shown and whether a load has
// succeeded. It is on screen only when both hold, so Show and Load may come in either order.
class DesktopBanner : public BannerView, public std::enable_shared_from_this<DesktopBanner> {
public:
    DesktopBanner(std::string unitId, bool placeholder, AdSize size, AdPosition position)
        : _unitId(std::move(unitId)), _placeholder(placeholder), _size(size), _position(position) {}

    void Load(const AdRequest& request) override {
        LogSink::Info("Ad stand-in: banner request for " + _unitId + " (" + Tags(request) + ")");
        // The queued callback holds the banner weakly, so waiting for a load does not keep a
        // dropped banner alive.
        std::weak_ptr<DesktopBanner> self = weak_from_this();
        // A newer Load makes the older one void: after two quick calls the first callback carries
        // 1, finds 2 and returns, and only the second reports.
        const int generation = ++_generation;
        AdCallbacks::Post(
            [self, generation] {
                auto b = self.lock();
                if (!b || b->_destroyed || b->_generation != generation) return;
                if (!b->_placeholder) {
                    if (b->events.onLoadFailed) b->events.onLoadFailed(NoFill);
                    return;
                }
                b->_loaded = true;
                b->Refresh();
                if (b->events.onLoaded) b->events.onLoaded();
                if (b->events.onImpression) b->events.onImpression();
            },
            _placeholder ? DesktopAdSdk::LoadDelaySeconds : 0);
    }
    void Show() override {
        _visible = true;
        Refresh();
    }
    void Hide() override {
        _visible = false;
        Refresh();
    }
    void Destroy() override {
        _destroyed = true;
        events = {};
        PlaceholderAdViews::RemoveBanner(_view);
        _view = 0;
    }
    bool IsVisible() const override { return _visible && _loaded && !_destroyed; }
    // Adding a half before the cut rounds to the nearest pixel: on 400 by 800 the scale is 1.11,
    // and 320 points become 355.6, then 356.
    int WidthPx() const override { return static_cast<int>(_size.width * AdPixelsPerPoint() + 0.5f); }
    int HeightPx() const override { return static_cast<int>(_size.height * AdPixelsPerPoint() + 0.5f); }
    std::string ResponseInfo() const override { return "house banner (desktop stand-in)"; }

private:
    // The banner is ours to draw, so a hide shows in this very frame.
    void Refresh() {
        if (_destroyed || !_placeholder) return;
        // The view is made once, after the first load, and kept through hides and reloads. Until
        // then _view is 0, an id no view has, and the next call does nothing.
        if (!_view && _loaded) _view = PlaceholderAdViews::AddBanner(WidthPx(), HeightPx(), _position);
        PlaceholderAdViews::SetBannerVisible(_view, IsVisible());
    }

    std::string _unitId;
    bool _placeholder;
    AdSize _size;
    AdPosition _position;
    int _view = 0;
    int _generation = 0;
    bool _visible = false, _loaded = false, _destroyed = false;
};
}  // namespace

DesktopAdSdk::DesktopAdSdk(Mode mode) : _mode(mode) {}

// An empty word means the default. An SDK or consent module that already exists keeps the values
// it copied when it was made, so call this before the first Current().
bool DesktopAdSdk::Configure(const std::string& mode, const std::string& consent) {
    if (mode == "placeholder")
        gMode = Mode::Placeholder;
    else if (mode == "null" || mode.empty())
        gMode = Mode::Null;
    else
        return false;
    if (consent == "required")
        gConsentRequired = true;
    else if (consent == "not-required" || consent.empty())
        gConsentRequired = false;
    else
        return false;
    return true;
}

DesktopAdSdk::Mode DesktopAdSdk::ConfiguredMode() {
    return gMode;
}

void DesktopAdSdk::SetStyle(Style style) {
    StyleStore() = std::move(style);
}

const DesktopAdSdk::Style& DesktopAdSdk::CurrentStyle() {
    return StyleStore();
}

void DesktopAdSdk::Initialize(std::function<void(const InitializationStatus&)> done) {
    InitializationStatus status;
    if (_mode == Mode::Placeholder) status.adapters.push_back({"HouseAds", true});
    AdCallbacks::Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void DesktopAdSdk::SetRequestConfiguration(const RequestConfiguration& configuration) {
    _configuration = configuration;
}

void DesktopAdSdk::Record(const char* what, const std::string& unitId, const AdRequest& request) {
    _requests.push_back(request);
    LogSink::Info(std::string("Ad stand-in: ") + what + " request for " + unitId + " (" + Tags(request) +
                  ")");
}

void DesktopAdSdk::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                    InterstitialCallback done) {
    Record("interstitial", unitId, request);
    // The result is settled here and the callback holds nothing of the SDK, so it can still answer
    // after the SDK has been replaced.
    const bool fill = _mode == Mode::Placeholder;
    AdCallbacks::Post(
        [done = std::move(done), fill] {
            if (!done) return;
            if (fill)
                done(std::make_shared<DesktopInterstitial>(), std::nullopt);
            else
                done(nullptr, NoFill);
        },
        fill ? LoadDelaySeconds : 0);
}

void DesktopAdSdk::LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedCallback done) {
    Record("rewarded", unitId, request);
    const bool fill = _mode == Mode::Placeholder;
    AdCallbacks::Post(
        [done = std::move(done), fill] {
            if (!done) return;
            if (fill)
                done(std::make_shared<DesktopRewarded>(), std::nullopt);
            else
                done(nullptr, NoFill);
        },
        fill ? LoadDelaySeconds : 0);
}

// The banner must be owned by a shared_ptr, since its Load calls weak_from_this.
std::shared_ptr<BannerView> DesktopAdSdk::CreateBanner(const std::string& unitId, AdSize size,
                                                       AdPosition position) {
    return std::make_shared<DesktopBanner>(unitId, _mode == Mode::Placeholder, size, position);
}

DesktopConsentModule::DesktopConsentModule() : _required(gConsentRequired) {}

void DesktopConsentModule::Update(const RequestParameters&, Done done) {
    // Set before the reply is delivered, so CanRequestAds is already true when done runs.
    _updated = true;
    AdCallbacks::Post([done = std::move(done)] {
        if (done) done(std::nullopt);
    });
}

void DesktopConsentModule::LoadAndShowConsentFormIfRequired(Done dismissed) {
    AdCallbacks::Post([dismissed = std::move(dismissed)] {
        if (dismissed) dismissed(std::nullopt);
    });
}

void DesktopConsentModule::ShowPrivacyOptionsForm(Done dismissed) {
    LogSink::Info(
        "Consent stand-in: the privacy options form would show here; nothing to choose on the desktop");
    AdCallbacks::Post([dismissed = std::move(dismissed)] {
        if (dismissed) dismissed(std::nullopt);
    });
}
