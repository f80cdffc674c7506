/*
 * Takes one interstitial at a time through the states None, Loading, Loaded and Failed.
 * StartLoadingAd waits for AdsHandler, LoadRoutine sends the request after a delay, and the answer
 * goes to OnLoaded or OnFailed. Closing the ad or failing leads back to the delayed load, while
 * ShowInterstitialAd shows an ad only from Loaded. Both load methods turn calls away by
 * adLoadState, so the state has to be changed before a reload is asked for.
 */
#include "ads/InterstitialAdViewer.h"

#include "ads/AdRetryDelay.h"
#include "ads/AdsHandler.h"
#include "interaction/ComponentExtensions.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

void InterstitialAdViewer::Reflect(ClassBuilder<InterstitialAdViewer>& t) {
    t.Field("adFailedRetryDelay", &InterstitialAdViewer::adFailedRetryDelay)
        .Method("ShowInterstitialAd", &InterstitialAdViewer::ShowInterstitialAd);
}

void InterstitialAdViewer::Awake() {
    // A second viewer destroys its whole owner object, not just itself. Its OnDestroy leaves
    // _instance alone, because that points to the first one.
    if (_instance && _instance.Get() != this) {
        Destroy(Owner());
        return;
    }
    _instance = this;
    LastInterstitialShownTime = 0;
    DontDestroyOnLoad(Owner());
}

void InterstitialAdViewer::OnDestroy() {
    if (interstitialAd) interstitialAd->Destroy();
    if (_instance.Get() == this) _instance = nullptr;
}

void InterstitialAdViewer::StartLoadingAd() {
    ComponentExtensions::WaitUntilAndInvoke(
        this, [] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized(); },
        [this] { LoadInterstitialAd(); });
}

void InterstitialAdViewer::LoadInterstitialAd() {
    // Offline this returns with the state unchanged, so a later ShowInterstitialAd in None or
    // Failed tries again.
    if (adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable()) return;
    LogSink::Info("Loading the interstitial ad.");
    adLoadState = AdLoadState::Loading;
    StopRoutine(_loading);
    _loading = StartRoutine(LoadRoutine(2));
}

void InterstitialAdViewer::LoadInterstitialAd(float delay) {
    // A negative delay starts nothing. Unlike the overload without a delay, this one keeps an ad
    // that is already Loaded and does not ask about the network, so a retry is scheduled even
    // while offline.
    if (delay < 0 || adLoadState == AdLoadState::Loading || adLoadState == AdLoadState::Loaded) return;
    LogSink::Info("Loading the interstitial ad.");
    // Set before the delay begins, so the waiting time already counts as loading and further calls
    // are turned away during it.
    adLoadState = AdLoadState::Loading;
    StopRoutine(_loading);
    _loading = StartRoutine(LoadRoutine(delay));
}

Routine InterstitialAdViewer::LoadRoutine(float delay) {
    co_await Wait::Seconds(delay);
    // The previous ad is held through the delay and given up only just before the new request.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    AdsHandler* front = AdsHandler::Instance();
    AdRequest request = front ? front->Request() : AdRequest{};
    std::string unit = front ? front->InterstitialADUnitId() : std::string();
    Ref<InterstitialAdViewer> self(this);
    AdSdk::Current().LoadInterstitial(
        unit, request, [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            InterstitialAdViewer* v = self.Get();
            // The answer can arrive after the viewer is gone. Nobody would then take the ad over,
            // so it is destroyed here.
            if (!v) {
                if (ad) ad->Destroy();
                return;
            }
            // No error but no ad either also counts as a failure, with a substitute error to log.
            if (error || !ad)
                v->OnFailed("Interstitial ad failed to load an ad with error : ",
                            error ? *error : AdError{0, "no ad"});
            else
                v->OnLoaded(std::move(ad));
        });
}

// Serves failed loads and failed openings alike. The text in `what` also picks the log level: a
// message containing "to load" is a warning, another one an error, so rewording it can change the
// level.
void InterstitialAdViewer::OnFailed(const std::string& what, const AdError& error) {
    adLoadState = AdLoadState::Failed;
    ++adFailedRetryCounter;
    // No fill is an ordinary answer of an ad network, not a fault of the app.
    LogSink::Write(what.find("to load") != std::string::npos ? LogLevel::Warning : LogLevel::Error,
                   what + error.message);
    // Failed is already set here; with Loading or Loaded still in place the call would return at
    // once and no retry would follow. The counter is already raised too, so the first failure
    // passes 1.
    LoadInterstitialAd(
        AdRetryDelay::GetDelayForReloadingAfterFail(adFailedRetryCounter, adFailedRetryDelay, ""));
}

void InterstitialAdViewer::OnLoaded(std::shared_ptr<InterstitialAd> ad) {
    adLoadState = AdLoadState::Loaded;
    adFailedRetryCounter = 0;
    LogSink::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
    interstitialAd = std::move(ad);
    // Needs interstitialAd to be set, since the listeners go onto the stored ad.
    AttachListeners();
}

void InterstitialAdViewer::AttachListeners() {
    Ref<InterstitialAdViewer> self(this);
    FullScreenAdEvents& e = interstitialAd->events;
    e.onPaid = [](const AdValue& v) {
        LogSink::Info("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    };
    e.onImpression = [] { LogSink::Info("Interstitial ad recorded an impression."); };
    e.onClicked = [] { LogSink::Info("Interstitial ad was clicked."); };
    e.onOpened = [] { LogSink::Info("Interstitial ad full screen content opened."); };
    e.onClosed = [self] {
        LogSink::Info("Interstitial ad full screen content closed.");
        InterstitialAdViewer* v = self.Get();
        if (!v) return;
        // The state is still Loaded while the ad is on screen, and the delayed load refuses that
        // state, so it has to become None first.
        v->adLoadState = AdLoadState::None;
        LogSink::Info("Interstitial Ad full screen content closed.");
        v->LoadInterstitialAd(5);
    };
    e.onFailedToOpen = [self](const AdError& error) {
        LogSink::Error("Interstitial ad failed to open full screen content with error : " + error.message);
        if (InterstitialAdViewer* v = self.Get())
            v->OnFailed("Interstitial ad failed to open full screen content with error : ", error);
    };
}

void InterstitialAdViewer::ShowInterstitialAd() {
    LogSink::Info("Inside ShowInterstitialAd");
    LogSink::Info(std::string("The ad load state is ") + AdLoadStateName(adLoadState));
    switch (adLoadState) {
        case AdLoadState::None:
        case AdLoadState::Failed:
            LogSink::Warning("Interstitial ad is not loaded yet. Loading Now!!");
            // This only starts a load. The ad is not shown when it arrives; the caller has to ask
            // again.
            LoadInterstitialAd();
            return;
        case AdLoadState::Loading:
            LogSink::Warning("Interstitial ad is not ready yet.");
            return;
        case AdLoadState::Loaded:
            break;
    }
    AdsHandler* front = AdsHandler::Instance();
    const float limit = front ? front->TimeBetweenInterstitialAdInSecs : 90.f;
    const float elapsed = Time::Now() - LastInterstitialShownTime;
    // With a limit of 90 and the last show at 200, a request at 260 has 60 elapsed and is refused,
    // while one at 290 has 90 and passes. The zero check lets the first ad through even when the
    // game has run for less than the limit.
    if (elapsed < limit && LastInterstitialShownTime != 0) {
        LogSink::Warning("Interstitial Ad is NOT shown as time passed since last ad is only " +
                         InvariantNumber(elapsed) + " secs < " + InvariantNumber(limit) + " secs");
        return;
    }
    if (interstitialAd && interstitialAd->CanShow()) {
        LogSink::Info("Showing interstitial ad.");
        // Taken as the ad opens, not as it closes, so game time passing while it is up counts
        // towards the interval.
        LastInterstitialShownTime = Time::Now();
        interstitialAd->Show();
        return;
    }
    // A loaded ad that can no longer be shown (expired) would otherwise block every later show.
    LogSink::Warning("Interstitial ad is not ready yet.");
    // Leaving Loaded matters when the load below returns at once for lack of a network: the next
    // ShowInterstitialAd then finds Failed and tries again.
    adLoadState = AdLoadState::Failed;
    LoadInterstitialAd();
}
