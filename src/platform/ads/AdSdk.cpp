/*
 * Keeps the ad SDK and the consent module in use, and works out ad sizes. Each Current makes its
 * desktop object on first use or after Reset; SetCurrent puts another in its place. A reference
 * from Current must not be kept across either.
 */
#include "platform/ads/AdSdk.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ConsentModule.h"
#include "platform/ads/DesktopAdSdk.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace {
std::shared_ptr<AdSdk> gSdk;
std::shared_ptr<ConsentModule> gConsent;
}  // namespace

AdSize AdSize::AnchoredAdaptive(int widthPoints) {
    widthPoints = std::max(widthPoints, 1);
    // Width 360 gives 56; width 300 gives 47, raised to 50; width 728 gives 114, cut to 90.
    int height = std::clamp(static_cast<int>(std::lround(widthPoints / 6.4)), 50, 90);
    return {Kind::AnchoredAdaptive, widthPoints, height};
}

float AdPixelsPerPoint() {
    // A phone's short side is about 360 points, a tablet's (a squarer screen) about 768.
    const float shortSide = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    const float longSide = static_cast<float>(std::max(Screen::Width(), Screen::Height()));
    // 1080 by 1920 has a ratio of 1.78, so 1080 / 360 = 3 pixels per point; 1536 by 2048 has 1.33,
    // so 1536 / 768 = 2.
    const float points = longSide / std::max(shortSide, 1.f) < 1.5f ? 768.f : 360.f;
    return std::max(1.f, shortSide / points);
}

AdSdk& AdSdk::Current() {
    if (!gSdk) gSdk = std::make_shared<DesktopAdSdk>(DesktopAdSdk::ConfiguredMode());
    return *gSdk;
}

void AdSdk::SetCurrent(std::shared_ptr<AdSdk> sdk) {
    gSdk = std::move(sdk);
}

ConsentModule& ConsentModule::Current() {
    if (!gConsent) gConsent = std::make_shared<DesktopConsentModule>();
    return *gConsent;
}

void ConsentModule::SetCurrent(std::shared_ptr<ConsentModule> module) {
    gConsent = std::move(module);
}

void AdSdk::Reset() {
    gSdk.reset();
    gConsent.reset();
}
