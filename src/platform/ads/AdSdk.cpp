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

struct ResetWithWorld {
    ResetWithWorld() {
        World::OnReset([] {
            gSdk.reset();
            gConsent.reset();
        });
    }
} gReset;
}  // namespace

AdSize AdSize::AnchoredAdaptive(int widthPoints) {
    widthPoints = std::max(widthPoints, 1);
    int height = std::clamp(static_cast<int>(std::lround(widthPoints / 6.4)), 50, 90);
    return {Kind::AnchoredAdaptive, widthPoints, height};
}

float AdPixelsPerPoint() {
    return std::max(1.f, static_cast<float>(Screen::Width()) / 360.f);
}

AdSdk& AdSdk::Current() {
    if (!gSdk) gSdk = std::make_shared<DesktopAdSdk>(DesktopAdSdk::ModeFromCommandLine());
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
