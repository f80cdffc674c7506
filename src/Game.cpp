#include "Game.h"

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
#include "minigames/maze/MazeTypes.h"
#include "moreapps/MoreAppsTypes.h"
#include "phone/camera/FaceFilterManager.h"
#include "phone/camera/PhoneCameraTypes.h"
#include "shell/ShellServices.h"
#include "shell/ShellTypes.h"
#include "shell/gamehost/GameScreenHandler.h"

void RegisterGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterFrameworkTypes();
    RegisterShellTypes();
    RegisterAutoplayTypes();
    RegisterDemoTypes();
    RegisterInteractionTypes();
    RegisterColoringTypes();
    RegisterMazeTypes();
    RegisterMoreAppsTypes();
    RegisterPhoneCameraTypes();
}

void ResetGameState() {
    GameSession::Reset();
    AssetAddressHelper::ResetAll();
    SceneTransitionEventHandler::ResetFlag();
    InAppReview::OnInAppReviewClosed.RemoveAllListeners();
    AdFrontHook::ShowInterstitialAd = nullptr;
    ShellServices::Reset();
    GameScreenHandler::ResetStatics();
    FaceFilterManager::ResetStatics();
}
