/*
 * Starts the app and checks the state it reaches without help: the curtain gone, touches free,
 * panels hidden and handlers connected. The first test follows the splash into the selection scene
 * and then makes one switch through the curtain, looking for framework errors at both ends. The
 * second looks at the app right after it is built.
 */
#include <gtest/gtest.h>

#include "framework/AudioHandler.h"
#include "framework/InAppReview.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/PopUpDialogHandler.h"
#include "framework/RateUsDialogHandler.h"
#include "framework/SettingsHandler.h"
#include "framework/TouchBlockHandler.h"
#include "platform/core/SceneManager.h"
#include "support/FrameworkApp.h"

namespace {
// Matches by plain, case-sensitive substring, so one hit such as "Handler" anywhere in the line is
// enough; errors with none of these words are ignored.
bool FrameworkError(const std::string& line) {
    for (const char* what : {"framework", "PluginManager", "Handler", "Startup"})
        if (line.find(what) != std::string::npos) return true;
    return false;
}
}  // namespace

// The delivered content as a child meets it: the splash hands over to the selection scene, whose
// first reveal must uncover the screen (the curtain starts covered and says so), and every later
// switch through the curtain must end uncovered too.
TEST(StartupContent, TheFirstRevealAndASwitchThroughTheCurtainBothEndUncovered) {
    FrameworkApp app(1.f / 60, true, true);
    for (const std::string& e : app.h.Errors()) EXPECT_FALSE(FrameworkError(e)) << e;
    ASSERT_TRUE(app.h.RunUntil(
        [&] { return SceneManager::ActiveScene()->BuildIndex() == 1 && !app.IsBlocked(); }, 20));
    // Touches can be free a little before the curtain object is switched off, so it gets its own
    // wait.
    ASSERT_TRUE(app.h.RunUntil(
        [&] { return !app.Find("TransitionCanvas/SceneTransition/Curtain")->ActiveSelf(); }, 2));

    app.pm()->SwitchScene(GameScenes::SelectionScene);
    app.h.Step();
    // Without this check, a curtain that never came down would pass the test below.
    EXPECT_TRUE(app.Find("TransitionCanvas/SceneTransition/Curtain")->ActiveSelf());
    // The selection scene is already active, so its index cannot show that the switch is over; the
    // handler's own state does.
    ASSERT_TRUE(
        app.h.RunUntil([&] { return !app.IsBlocked() && !app.pm()->_sceneHandler->IsSwitching(); }, 3));
    app.h.Advance(0.2f);
    EXPECT_FALSE(app.Find("TransitionCanvas/SceneTransition/Curtain")->ActiveSelf());
    for (const std::string& e : app.h.Errors()) EXPECT_FALSE(FrameworkError(e)) << e;
}

TEST(StartupContent, EveryPanelStartsHiddenBelowTheScreenAndEveryHandlerIsFound) {
    FrameworkApp app;
    PluginManager* pm = app.pm();
    EXPECT_TRUE(pm->_audioHandler && pm->_sceneHandler && pm->_settingsHandler && pm->_touchBlockHandler &&
                pm->_popUpDialogHandler && pm->_rateUsDialogHandler && pm->_parentalGateHandler &&
                pm->_inAppReview && pm->_labelAssetHandler);
    for (const char* panel : {Panels::Settings, Panels::Gate, Panels::PopUp, Panels::RateUs}) {
        EXPECT_FALSE(app.Find(panel)->ActiveSelf()) << panel;
        EXPECT_FALSE(app.IsShown(panel)) << panel;
    }
    EXPECT_FALSE(app.Find(Panels::Background)->ActiveSelf());
    EXPECT_FALSE(app.IsBlocked());
}
