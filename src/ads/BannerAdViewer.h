#pragma once
#include <memory>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class BannerView;

// Keeps one banner loaded for the ad front: after a failed load it tries again every 10 s, while
// offline every 30 s, without end, and never with more than one retry pending. A reload shows
// or hides the new banner as last asked (ShowBannerAtStart only until the first request), so a
// retry cannot bring the banner back over a screen that hid it.
class BannerAdViewer : public Component {
public:
    static BannerAdViewer* Instance() { return _instance.Get(); }

    std::shared_ptr<BannerView> _bannerView;
    RoutineHandle adLoadRoutine;
    bool IsShowing = false;
    static constexpr float _retryDelayAfterError = 10;
    static constexpr float _retryDelayOffline = 30;

    void StartLoadingAndShowAd();
    void DestroyAndReload();
    void DestroyAd();
    void SetAdVisibility(bool visible);
    Vector2 SizePx() const;

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(ClassBuilder<BannerAdViewer>& t);

private:
    void CreateBannerView();
    void LoadAd();
    void ReloadIn(float seconds);
    void ApplyVisibility(bool visible);

    static inline Ref<BannerAdViewer> _instance;
    bool _visibilityAsked = false;
};
