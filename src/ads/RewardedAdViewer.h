#pragma once
#include <memory>
#include <string>

#include "ads/AdLoadState.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class RewardedAd;
struct AdError;

// A rewarded ad for a button that wants one: loads after the SDK has started, reloads at once
// after every show, backs off after failures like the interstitial, and raises OnRewardEarned
// when the user has earned the reward. No screen of the app uses it yet.
class RewardedAdViewer : public Component {
public:
    bool useTestAd = true;
    std::string _adUnitId;
    static constexpr const char* ADTestUnitId = "test/rewarded";
    std::shared_ptr<RewardedAd> rewardedAd;
    AdLoadState adLoadState = AdLoadState::None;
    float adFailedRetryDelay = 10;
    static constexpr int maxAdFailedRetryCount = 5;
    int adFailedRetryCounter = 0;
    Event<> OnRewardEarned;

    void StartLoadingAd();
    void LoadRewardedAd();
    void LoadRewardedAd(float delay);
    bool ShowRewardedAd();
    void ShowRewardedAdFromButton() { ShowRewardedAd(); }
    bool IsAdLoaded() const;

    void Start() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<RewardedAdViewer>& t);

private:
    Routine LoadRoutine(float delay);
    void OnFailed(const std::string& what, const AdError& error);
    RoutineHandle _loading;
};
