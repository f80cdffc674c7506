#pragma once
#include <functional>

#include "platform/ads/AdTypes.h"

// The desktop stand-in's house ads, drawn with our UI on a canvas of their own that persists
// across scenes: banners above the scene, the interstitial card above the app's panels (the
// touch blocker still sorts above it). Views are named by small ids; 0 is none.
class PlaceholderAdViews {
public:
    static int AddBanner(int widthPx, int heightPx, AdPosition position);
    static void Reset();  // every house ad forgotten: the world is being reset
    static void SetBannerVisible(int id, bool visible);
    static void RemoveBanner(int id);
    // A full-screen card; its close button appears after 2 to 3 s of real time.
    static int ShowCard(std::function<void()> onClick, std::function<void()> onClose);
    static void CloseCard(int id);
    static bool IsCardShowing();
    static int VisibleBanners();

    static constexpr int BannerSortingOrder = 90;
    static constexpr int CardSortingOrder = 250;
};
