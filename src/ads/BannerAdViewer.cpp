/*
 * Builds the banner view, loads it and carries the wanted visibility over from one view to the
 * next. Starting, reloading and retrying each run a routine that waits for AdsHandler to be
 * initialized, creates a fresh view and loads it. They share adLoadRoutine, and each stops what it
 * holds before starting its own. A failed load returns through the view's events to ReloadIn,
 * which closes the loop.
 */
#include "ads/BannerAdViewer.h"

#include "ads/AdsHandler.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void BannerAdViewer::Reflect(ClassBuilder<BannerAdViewer>&) {}

namespace {
bool Initialized() {
    AdsHandler* a = AdsHandler::Instance();
    return a && a->IsInitialized();
}
}  // namespace

void BannerAdViewer::Awake() {
    _instance = this;
    DontDestroyOnLoad(Owner());
}

void BannerAdViewer::OnDestroy() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
    // Cleared only while it still points here, so the end of an older viewer leaves a newer one
    // registered.
    if (_instance.Get() == this) _instance = nullptr;
}

void BannerAdViewer::StartLoadingAndShowAd() {
    StopRoutine(adLoadRoutine);
    adLoadRoutine = StartRoutine([this]() -> Routine {
        co_await Wait::Until(Initialized);
        CreateBannerView();
        LoadAd();
    });
}

void BannerAdViewer::DestroyAndReload() {
    StopRoutine(adLoadRoutine);
    adLoadRoutine = StartRoutine([this]() -> Routine {
        co_await Wait::Until(Initialized);
        DestroyAd();
        CreateBannerView();
        LoadAd();
    });
}

void BannerAdViewer::ReloadIn(float seconds) {
    // One pending retry at a time: a new one replaces the old.
    StopRoutine(adLoadRoutine);
    adLoadRoutine = StartRoutine([this, seconds]() -> Routine {
        co_await Wait::Seconds(seconds);
        co_await Wait::Until(Initialized);
        DestroyAd();
        CreateBannerView();
        LoadAd();
    });
}

void BannerAdViewer::CreateBannerView() {
    LogSink::Info("Creating banner view");
    // Dropping the old view first keeps at most one alive. The unit id and position are read from
    // AdsHandler each time, so a changed setting takes effect with the next view.
    DestroyAd();
    AdsHandler* a = AdsHandler::Instance();
    if (!a) return;
    _bannerView = AdSdk::Current().CreateBanner(a->BannerADUnitId(), a->BannerAdSize(), a->bannerAdPosition);
}

void BannerAdViewer::LoadAd() {
    // Offline no request goes out; an existing view stays until the retry replaces it.
    if (!AdsHandler::IsNetworkReachable()) {
        ReloadIn(_retryDelayOffline);
        return;
    }
    if (!_bannerView) CreateBannerView();
    if (!_bannerView) return;
    AdsHandler* a = AdsHandler::Instance();
    Ref<BannerAdViewer> self(this);
    // The handlers are attached before Load, so an answer that comes at once is not missed.
    auto& e = _bannerView->events;
    // The view holds this handler, so a shared pointer in it would keep the view alive through
    // itself; hence the weak one.
    e.onLoaded = [view = std::weak_ptr<BannerView>(_bannerView)] {
        auto v = view.lock();
        LogSink::Info("Banner view loaded an ad with response : " + (v ? v->ResponseInfo() : std::string()));
    };
    e.onLoadFailed = [self](const AdError& error) {
        LogSink::Warning("Banner view failed to load an ad with error : " + error.message);
        if (BannerAdViewer* b = self.Get()) b->ReloadIn(_retryDelayAfterError);
    };
    e.onPaid = [](const AdValue& v) {
        LogSink::Info("Banner view paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    };
    e.onImpression = [] { LogSink::Info("Banner view recorded an impression."); };
    e.onClicked = [] { LogSink::Info("Banner view was clicked."); };
    e.onOpened = [] { LogSink::Info("Banner view full screen content opened."); };
    e.onClosed = [] { LogSink::Info("Banner view full screen content closed."); };
    LogSink::Info("Loading banner ad.");
    _bannerView->Load(a ? a->Request() : AdRequest{});
    // If SetAdVisibility(false) came before the view existed, _visibilityAsked is true and
    // IsShowing false, so the new view starts hidden even with ShowBannerAtStart on.
    ApplyVisibility(_visibilityAsked ? IsShowing : (a && a->ShowBannerAtStart));
    adLoadRoutine.Reset();
}

void BannerAdViewer::DestroyAd() {
    if (!_bannerView) return;
    LogSink::Info("Destroying banner ad.");
    _bannerView->Destroy();
    _bannerView.reset();
}

// LoadAd calls ApplyVisibility directly instead, so applying the start-up default does not count
// as a request.
void BannerAdViewer::SetAdVisibility(bool visible) {
    _visibilityAsked = true;
    ApplyVisibility(visible);
}

void BannerAdViewer::ApplyVisibility(bool visible) {
    if (_bannerView) {
        if (visible)
            _bannerView->Show();
        else
            _bannerView->Hide();
    }
    // Stored even without a view, so that LoadAd can apply the wish to the view it creates later.
    IsShowing = visible;
}

Vector2 BannerAdViewer::SizePx() const {
    if (!_bannerView) return {0, 0};
    return {static_cast<float>(_bannerView->WidthPx()), static_cast<float>(_bannerView->HeightPx())};
}
