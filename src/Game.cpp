/*
 * Joins the game's folders into one program through two calls. RegisterGameTypes runs each
 * folder's own registration function, and ResetGameState puts back the static state that would
 * otherwise outlive the scene. The two are independent: a reset leaves the registered types alone,
 * so several runs can follow each other in one process. A folder that gains component types or
 * statics needs its call added here.
 */
#include "Game.h"

#include "ads/AdsTypes.h"
#include "autoplay/AutoplayTypes.h"
#include "coloring/ColoringTypes.h"
#include "demos/DemoTypes.h"
#include "framework/AdFrontHook.h"
#include "framework/AssetAddressHelper.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameSession.h"
#include "framework/InAppReview.h"
#include "framework/SceneTransitionEventHandler.h"
#include "interaction/InteractionTypes.h"
#include "minigames/bath/BathTypes.h"
#include "minigames/driving/DrivingTypes.h"
#include "minigames/expressions/ExpressionGameManager.h"
#include "minigames/expressions/ExpressionsTypes.h"
#include "minigames/find-the-difference/FindTheDifference.h"
#include "minigames/find-the-difference/FindTheDifferenceTypes.h"
#include "minigames/hide-and-seek/HideAndSeekManager.h"
#include "minigames/hide-and-seek/HideAndSeekTypes.h"
#include "minigames/maze/MazeTypes.h"
#include "minigames/odd-one-out/OddOneOutTypes.h"
#include "minigames/parent-baby/ParentBabyTypes.h"
#include "minigames/shadow-match/ShadowMatchTypes.h"
#include "minigames/spinner/SpinnerTypes.h"
#include "minigames/spinner/SpinnerWheelManager.h"
#include "moreapps/MoreAppsTypes.h"
#include "phone/AnimalCalling_Manager.h"
#include "phone/CurrentTimeScript.h"
#include "phone/PhoneTypes.h"
#include "phone/camera/FaceFilterManager.h"
#include "phone/camera/PhoneCameraTypes.h"
#include "shell/ShellServices.h"
#include "shell/ShellTypes.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "tracing/TracingTypes.h"

void RegisterGameTypes() {
    // The flag is set before the registrations run, so a call made from inside one of them would
    // return at once instead of recursing.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterFrameworkTypes();
    RegisterShellTypes();
    RegisterAutoplayTypes();
    RegisterDemoTypes();
    RegisterInteractionTypes();
    RegisterColoringTypes();
    RegisterTracingTypes();
    RegisterPhoneTypes();
    RegisterMazeTypes();
    RegisterShadowMatchTypes();
    RegisterParentBabyTypes();
    RegisterFindTheDifferenceTypes();
    RegisterSpinnerTypes();
    RegisterOddOneOutTypes();
    RegisterExpressionsTypes();
    RegisterHideAndSeekTypes();
    RegisterDrivingTypes();
    RegisterBathTypes();
    RegisterMoreAppsTypes();
    RegisterAdsTypes();
    RegisterPhoneCameraTypes();
}

void ResetGameState() {
    GameSession::Reset();
    AssetAddressHelper::ResetAll();
    SceneTransitionEventHandler::ResetFlag();
    // The event is static and keeps its listeners between runs, so those of the last run are
    // dropped here.
    InAppReview::OnInAppReviewClosed.RemoveAllListeners();
    // AdsHandler::Awake fills these three hooks and its OnDestroy empties them. Clearing them here
    // as well leaves no hook from the last run in place until a new handler wakes.
    AdFrontHook::ShowInterstitialAd = AdFrontHook::ShowBannerAd = AdFrontHook::HideBannerAd = nullptr;
    ShellServices::Reset();
    GameScreenHandler::ResetStatics();
    ResetColoringStatics();
    ExpressionGameManager::ResetStatics();
    SelectionScreenHandler::ResetStatics();
    AnimalCalling_Manager::isContactListOpen = false;
    CurrentTimeScript::localTime = nullptr;
    FaceFilterManager::ResetStatics();
    FindTheDifference::ResetStatics();
    SpinnerWheelManager::ResetStatics();
    HideAndSeekManager::ResetStatics();
    ResetBathStatics();
}
