#pragma once
#include <functional>

// Where the framework and the shell reach the ad front. The ad front (AdsHandler) sets these
// while it exists and clears them when it goes; unset means there is no ad front, and the
// request is skipped.
struct AdFrontHook {
    static inline std::function<void()> ShowInterstitialAd;
    static inline std::function<void()> ShowBannerAd;
    static inline std::function<void()> HideBannerAd;
};
