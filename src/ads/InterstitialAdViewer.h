#pragma once
#include <memory>

#include "ads/AdLoadState.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class InterstitialAd;
struct AdError;

// Loads one interstitial once the ad front has started the SDK, reloads after every show, backs
// off after failures (AdRetryDelay) and keeps at least the front's TimeBetweenInterstitialAdInSecs
// of game time between two shows. A persistent single instance on the ad front's object.
class InterstitialAdViewer : public Component {
public:
    static InterstitialAdViewer* Instance() { return _instance.Get(); }

    std::shared_ptr<InterstitialAd> interstitialAd;
    float LastInterstitialShownTime = 0;  // game time of the last show; 0 means never
    AdLoadState adLoadState = AdLoadState::None;
    float adFailedRetryDelay = 10;
    static constexpr int maxAdFailedRetryCount = 5;
    int adFailedRetryCounter = 0;

    void StartLoadingAd();
    void LoadInterstitialAd();
    void LoadInterstitialAd(float delay);
    void ShowInterstitialAd();

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<InterstitialAdViewer>& t);

private:
    Routine LoadRoutine(float delay);
    void OnLoaded(std::shared_ptr<InterstitialAd> ad);
    void OnFailed(const std::string& what, const AdError& error);
    void AttachListeners();

    static inline Ref<InterstitialAdViewer> _instance;
    RoutineHandle _loading;
};
