/*
 * Registers the framework's component classes with ClassDB, so that a class can be looked up by a
 * string. RegisterFrameworkTypes has to run before content that names one of these classes is
 * loaded. The calls only define types, and no component is created here.
 */
#include "framework/FrameworkTypes.h"

#include "framework/AssetAddressInitHandler.h"
#include "framework/AudioHandler.h"
#include "framework/CommonCanvasHandler.h"
#include "framework/InAppReview.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/PopUpDialogHandler.h"
#include "framework/RateUsDialogHandler.h"
#include "framework/SceneHandler.h"
#include "framework/SceneTransitionAnimHandler.h"
#include "framework/SceneTransitionEventHandler.h"
#include "framework/SettingsHandler.h"
#include "framework/SoundManager.h"
#include "framework/TestingPluginHandler.h"
#include "framework/TouchBlockHandler.h"
#include "platform/core/ClassDB.h"

void RegisterFrameworkTypes() {
    // Each string repeats its class name exactly. Content refers to the string, not to the C++
    // identifier, so renaming a class must leave the string alone or change the content with it. A
    // new component needs both its include above and a line here before content can name it.
    ClassDB::Define<AssetAddressInitHandler>("AssetAddressInitHandler");
    ClassDB::Define<AudioHandler>("AudioHandler");
    ClassDB::Define<CommonCanvasHandler>("CommonCanvasHandler");
    ClassDB::Define<InAppReview>("InAppReview");
    ClassDB::Define<LoadingSceneHandler>("LoadingSceneHandler");
    ClassDB::Define<ParentalGateHandler>("ParentalGateHandler");
    ClassDB::Define<PluginManager>("PluginManager");
    ClassDB::Define<PopUpDialogHandler>("PopUpDialogHandler");
    ClassDB::Define<RateUsDialogHandler>("RateUsDialogHandler");
    ClassDB::Define<SceneHandler>("SceneHandler");
    ClassDB::Define<SceneTransitionAnimHandler>("SceneTransitionAnimHandler");
    ClassDB::Define<SceneTransitionEventHandler>("SceneTransitionEventHandler");
    ClassDB::Define<SettingsHandler>("SettingsHandler");
    ClassDB::Define<SoundManager>("SoundManager");
    ClassDB::Define<TestingPluginHandler>("TestingPluginHandler");
    ClassDB::Define<TouchBlockHandler>("TouchBlockHandler");
}
