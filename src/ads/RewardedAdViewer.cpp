/*
 * Keeps a rewarded ad ready and turns an earned reward into the OnRewardEarned event. Start waits
 * for AdsHandler and then loads; the answer is handled in LoadRoutine's callback, which stores the
 * ad and attaches its listeners. Closing the ad asks for the next one without a delay, and a
 * failure goes through OnFailed to the delayed load. adLoadState decides whether a load may start
 * and whether ShowRewardedAd has something to show.
 */
#include "ads/RewardedAdViewer.h"

#include "ads/AdRetryDelay.h"
#include "ads/AdsHandler.h"
#include "interaction/ComponentExtensions.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Log.h"

// The name ShowRewardedAd is bound to the wrapper that returns nothing, so callers by name do not
// get the bool result.
void RewardedAdViewer::Reflect(ClassBuilder<RewardedAdViewer>& t) {
    t.Field("useTestAd", &RewardedAdViewer::useTestAd)
        .Field("_adUnitId", &RewardedAdViewer::_adUnitId)
        .Field("adFailedRetryDelay", &RewardedAdViewer::adFailedRetryDelay)
        .Field("OnRewardEarned", &RewardedAdViewer::OnRewardEarned)
        .Method("ShowRewardedAd", &RewardedAdViewer::ShowRewardedAdFromButton);
}

void RewardedAdViewer::Start() {
    StartLoadingAd();
}

void RewardedAdViewer::OnDestroy() {
    if (rewardedAd) rewardedAd->Destroy();
}

void RewardedAdViewer::StartLoadingAd() {
    ComponentExtensions::WaitUntilAndInvoke(
        this, [] { return AdsHandler::Instance() && AdsHandler::Instance()->IsInitialized(); },
        [this] { LoadRewardedAd(); });
}

void RewardedAdViewer::LoadRewardedAd() {
    // A call during Loading is dropped, so repeated presses do not pile up requests. Offline the
    // state stays as it was.
    if (adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable()) return;
    LogSink::Info("Loading the rewarded ad.");
    adLoadState = AdLoadState::Loading;
    StopRoutine(_loading);
    _loading = StartRoutine(LoadRoutine(0));
}

void RewardedAdViewer::LoadRewardedAd(float delay) {
    // A negative delay or a missing network starts nothing and leaves the state alone. After a
    // failure that state is Failed, from which the next ShowRewardedAd starts a load.
    if (delay < 0 || adLoadState == AdLoadState::Loading || !AdsHandler::IsNetworkReachable()) return;
    LogSink::Info("Loading the rewarded ad.");
    // Marked before the delay, so ShowRewardedAd answers "not ready yet" while a retry is waiting
    // and does not start a second load.
    adLoadState = AdLoadState::Loading;
    StopRoutine(_loading);
    _loading = StartRoutine(LoadRoutine(delay));
}

Routine RewardedAdViewer::LoadRoutine(float delay) {
    co_await Wait::Seconds(delay);
    // The old ad is destroyed after the delay and before the request, so two ads are never held
    // here at once.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    AdsHandler* front = AdsHandler::Instance();
    Ref<RewardedAdViewer> self(this);
    AdSdk::Current().LoadRewarded(
        useTestAd ? ADTestUnitId : _adUnitId, front ? front->Request() : AdRequest{},
        [self](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
            RewardedAdViewer* v = self.Get();
            // With the viewer gone there is no owner for the ad, so it is destroyed instead of
            // stored.
            if (!v) {
                if (ad) ad->Destroy();
                return;
            }
            if (error || !ad) {
                v->OnFailed("Rewarded ad failed to load an ad with error : ",
                            error ? *error : AdError{0, "no ad"});
                return;
            }
            v->adLoadState = AdLoadState::Loaded;
            v->adFailedRetryCounter = 0;
            LogSink::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
            // The move leaves `ad` empty, so the response is logged before it and the listeners
            // are attached through v->rewardedAd after it.
            v->rewardedAd = std::move(ad);
            FullScreenAdEvents& e = v->rewardedAd->events;
            e.onPaid = [](const AdValue& value) {
                LogSink::Info("Rewarded ad paid " + std::to_string(value.valueMicros) + " " +
                              value.currencyCode + ".");
            };
            e.onImpression = [] { LogSink::Info("Rewarded ad recorded an impression."); };
            e.onClicked = [] { LogSink::Info("Rewarded ad was clicked."); };
            e.onOpened = [] { LogSink::Info("Rewarded ad full screen content opened."); };
            e.onClosed = [self] {
                LogSink::Info("Rewarded ad full screen content closed.");
                RewardedAdViewer* v = self.Get();
                if (!v) return;
                // Set before loading, so that if the load returns at once offline, the ad just
                // shown no longer counts as loaded and the next ShowRewardedAd asks for a new one.
                v->adLoadState = AdLoadState::None;
                LogSink::Info("Rewarded Ad full screen content closed.");
                v->LoadRewardedAd();
            };
            e.onFailedToOpen = [self](const AdError& err) {
                LogSink::Error("Rewarded ad failed to open full screen content with error : " + err.message);
                if (RewardedAdViewer* v = self.Get())
                    v->OnFailed("Rewarded ad failed to open full screen content with error : ", err);
            };
        });
}

void RewardedAdViewer::OnFailed(const std::string& what, const AdError& error) {
    // Replaces Loading first, because LoadRewardedAd turns calls away in that state and the retry
    // would be lost.
    adLoadState = AdLoadState::Failed;
    ++adFailedRetryCounter;
    // No fill is an ordinary answer of an ad network, not a fault of the app.
    LogSink::Write(what.find("to load") != std::string::npos ? LogLevel::Warning : LogLevel::Error,
                   what + error.message);
    LoadRewardedAd(
        AdRetryDelay::GetDelayForReloadingAfterFail(adFailedRetryCounter, adFailedRetryDelay, "Reward "));
}

// True means that the ad was told to show, not that a reward was earned; that is reported later
// through OnRewardEarned. False can also mean that a load has just been started, and the caller
// has to ask again once it is done.
bool RewardedAdViewer::ShowRewardedAd() {
    LogSink::Info("Inside ShowRewardedAd");
    if (adLoadState == AdLoadState::None || adLoadState == AdLoadState::Failed) {
        LogSink::Warning("Rewarded ad is not loaded yet. Loading Now!!");
        LoadRewardedAd();
        return false;
    }
    if (adLoadState == AdLoadState::Loaded && rewardedAd && rewardedAd->CanShow()) {
        LogSink::Info("Showing rewarded ad.");
        Ref<RewardedAdViewer> self(this);
        rewardedAd->Show([self](const Reward& reward) {
            LogSink::Info("User has earned the reward. Reward type : " + reward.type +
                          " Reward amount : " + InvariantNumber(reward.amount));
            // If the viewer is gone by now, the reward is only logged and no event is raised.
            if (RewardedAdViewer* v = self.Get()) v->OnRewardEarned.Invoke();
        });
        return true;
    }
    LogSink::Warning("Rewarded ad is not ready yet.");
    return false;
}

// Both parts are needed: while a retry waits out its delay, an old ad may still be held although
// the state is Loading. CanShow is not asked, so ShowRewardedAd may still return false after this
// was true.
bool RewardedAdViewer::IsAdLoaded() const {
    return rewardedAd && adLoadState == AdLoadState::Loaded;
}
