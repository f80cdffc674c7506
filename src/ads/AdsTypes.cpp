/*
 * Registers the ad components with ClassDB, each under its own class name as a string, which is
 * the name under which content has to ask for it.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsHandler.h"
#include "ads/BannerAdViewer.h"
#include "ads/InterstitialAdViewer.h"
#include "ads/RewardedAdViewer.h"
#include "ads/UmpPrivacyButton.h"
#include "platform/core/ClassDB.h"

void RegisterAdsTypes() {
    ClassDB::Define<AdsHandler>("AdsHandler");
    ClassDB::Define<BannerAdViewer>("BannerAdViewer");
    ClassDB::Define<InterstitialAdViewer>("InterstitialAdViewer");
    ClassDB::Define<RewardedAdViewer>("RewardedAdViewer");
    ClassDB::Define<UmpPrivacyButton>("UmpPrivacyButton");
}
