#pragma once
#include <functional>

// Where the scene switch asks the ad front for an interstitial. The ad front (AdsHandler) sets
// it while it exists and clears it when it goes; unset means there is no ad front, and the
// request is skipped.
struct AdFrontHook {
    static inline std::function<void()> ShowInterstitialAd;
};
