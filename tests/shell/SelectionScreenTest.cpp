/*
 * Runs the selection screen's handler on a screen built in code and checks its tabs, back buttons,
 * AR entry, music, rating prompts and remembered scroll position. Most tests boot the framework,
 * set static flags, construct a SelectionFixture, which wakes the handler, then call the handler
 * directly and read object states or the calls recorded by ShellCalls. A recorder has to exist
 * before the action it watches, and flags read on waking must be set before the fixture.
 */
#include <gtest/gtest.h>

#include "framework/GameConstants.h"
#include "platform/system/Preferences.h"
#include "shell/SelectionFixture.h"
#include "shell/selection/SelScreenBottomPanelHandler.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

namespace {
const char* kTenEntries = R"({ "categoryButtons": [
    { "categoryName": "A0" }, { "categoryName": "A1" }, { "categoryName": "A2" }, { "categoryName": "A3" },
    { "categoryName": "A4" }, { "categoryName": "A5" }, { "categoryName": "A6" }, { "categoryName": "A7" },
    { "categoryName": "A8" }, { "categoryName": "A9" } ] })";

std::vector<bool> ActiveStates(const std::vector<SceneObject*>& objects) {
    std::vector<bool> out;
    // Reads each object's own switch, not its parents', so a highlight under a hidden tab bar
    // still reports whether it was turned off itself.
    for (SceneObject* o : objects) out.push_back(o->ActiveSelf());
    return out;
}
}  // namespace

TEST(SelectionScreen, StartsWithEveryTabHiddenAndShowsOneTabAtATime) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    SelectionFixture f(0);
    // The fixture leaves the bar and the highlights on, so finding them off proves that the
    // handler hid them while waking. The top bar's colour, by contrast, is checked after a first
    // frame.
    EXPECT_FALSE(f.bar->ActiveSelf());
    EXPECT_EQ(ActiveStates(f.screens), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(ActiveStates(f.highlights), (std::vector<bool>{false, false, false, false}));
    h.Step();
    EXPECT_EQ(f.topBar->color, Color::Hex(0x2EC4F1));

    f.handler->BottomPanelCanvasVisibility(true);
    f.handler->SelectOptionInBottomPanel(0);
    // Goes through the button's click rather than the handler's method, so it also proves that the
    // handler connected the tab buttons. Tab 0 was open before and has to close.
    f.tabButtons[2]->Press();
    EXPECT_EQ(ActiveStates(f.screens), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(ActiveStates(f.highlights), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(f.handler->prevSelectObjIndex, 2);

    // A tab that does not exist changes nothing.
    f.handler->SelectOptionInBottomPanel(7);
    EXPECT_EQ(ActiveStates(f.screens), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(h.Logged("there is no tab 7"));
}

TEST(SelectionScreen, CameraAndChatScreensHoldIncomingCallsBackWhileShown) {
    struct Case {
        SelectionScreenBottomPanelObjects type;
        bool holds;
    };
    for (const Case& c : {Case{SelectionScreenBottomPanelObjects::Camera, true},
                          Case{SelectionScreenBottomPanelObjects::Chatting, true},
                          Case{SelectionScreenBottomPanelObjects::Calling, false},
                          Case{SelectionScreenBottomPanelObjects::OtherGames, false}}) {
        Harness h;
        SceneObject* screen = SceneObject::Create("Screen");
        screen->SetActive(false);
        // The type is set while the object is off, because showing and hiding are what make the
        // component act on it.
        screen->AddComponent<SelScreenBottomPanelHandler>()->objectType = c.type;
        ShellCalls calls;
        screen->SetActive(true);
        screen->SetActive(false);
        std::vector<std::string> expected;
        if (c.holds) expected = {"SetDoReceiveCall false", "SetDoReceiveCall true"};
        // Compares the whole list, so order counts and an extra call fails: calls are held back on
        // showing and let through on hiding, and the other two types record nothing.
        EXPECT_EQ(calls.All(), expected) << static_cast<int>(c.type);
    }
}

TEST(SelectionScreen, FeatureScreensSwapTheTabBarAndTheBackButtons) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    SelectionFixture f(0);
    // Starts and ends with true, so both directions of the switch are covered.
    for (bool arOn : {true, false, true}) {
        f.handler->ChangesForDifferentScreens(arOn);
        EXPECT_EQ(f.bar->ActiveSelf(), !arOn);
        EXPECT_EQ(f.backButton->ActiveSelf(), !arOn);
        EXPECT_EQ(f.featureBack->ActiveSelf(), arOn);
    }
    // Without back buttons configured only the tab bar follows.
    f.handler->selectionScreenBackButton = nullptr;
    f.handler->arScreeenBackButton = nullptr;
    f.handler->ChangesForDifferentScreens(false);
    EXPECT_TRUE(f.bar->ActiveSelf());
}

TEST(SelectionScreen, ShowsTheAREntryOnlyWhereARWorks) {
    for (bool ar : {true, false}) {
        Harness h;
        h.DataDir();
        h.BootFramework();
        // Set after the framework boots and before the fixture, since the entries are checked
        // straight after waking.
        GameConstants::isArSupported = ar;
        SelectionFixture f(0);
        EXPECT_EQ(f.arEntry->ActiveSelf(), ar);
        EXPECT_EQ(f.noArEntry->ActiveSelf(), !ar);
    }
}

TEST(SelectionScreen, BackButtonReloadsTheSceneOnTheHomeScreen) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    ShellCalls calls;
    SelectionFixture f(0);
    // Cleared first, so the true found below can only come from the back button.
    GameConstants::isShowHomeScreen = false;
    f.handler->OnBackButtonPress();
    EXPECT_TRUE(calls.Has("SwitchScene 1"));
    EXPECT_TRUE(GameConstants::isShowHomeScreen);
}

TEST(SelectionScreen, ComingBackFromAnActivityBringsTheMusicBack) {
    for (bool fromGame : {false, true}) {
        Harness h;
        h.DataDir();
        h.BootFramework();
        ShellCalls calls;
        // Must be set before the fixture: the music calls are expected from waking alone, with no
        // frame stepped.
        SelectionScreenHandler::LoadingFromGameScreen = fromGame;
        SelectionFixture f(0);
        EXPECT_EQ(calls.Has("PauseActivityMusic"), fromGame);
        EXPECT_EQ(calls.Has("PlayBgMusic"), fromGame);
    }
}

// One long run: every third return from an activity is a chance to ask for a rating; the
// store's own review is used for the first three chances ever, the app's dialog after that.
TEST(SelectionScreen, AsksForARatingOnEveryThirdReturnOfALongRun) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    // The expected sequence needs the native prompt counter and the "Rated" mark to start clear,
    // so the shared preferences are read again first.
    Preferences::Shared().Reload();
    ShellCalls calls;
    SelectionFixture f(0);
    // Set once the handler is awake, so the returns counted are the loop's own. It is not set
    // again, so RateUsLogic must leave it on for visits 6 to 15 to count.
    SelectionScreenHandler::LoadingFromGameScreen = true;
    std::vector<std::string> asked;
    for (int visit = 1; visit <= 15; ++visit) {
        // Emptied before each visit, so a recorded prompt belongs to that visit's number.
        calls.Clear();
        f.handler->RateUsLogic();
        for (const std::string& c : calls.All())
            if (c == "OpenNativeRateUs" || c == "OpenRateUsDialog")
                asked.push_back(std::to_string(visit) + " " + c);
    }
    // Fifteen returns give five chances, at 3, 6, 9, 12 and 15. The first three use up the native
    // prompts, so the stored counter stops at 3 and the last two open the app's dialog.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"3 OpenNativeRateUs", "6 OpenNativeRateUs", "9 OpenNativeRateUs",
                                        "12 OpenRateUsDialog", "15 OpenRateUsDialog"}));
    EXPECT_EQ(Preferences::Shared().GetInt("NativeCounterPref"), 3);

    // Once rated, never again.
    Preferences::Shared().SetInt("Rated", 1);
    calls.Clear();
    for (int visit = 0; visit < 6; ++visit) f.handler->RateUsLogic();
    EXPECT_TRUE(calls.All().empty());
    // Six more returns, the 16th to the 21st, hold two chances, at 18 and 21. Each is still
    // noticed and logged, but opens nothing.
    EXPECT_EQ(h.CountLogged("Already Rated"), 2);
}

TEST(SelectionScreen, ARunWithoutAnActivityNeverAsksForARating) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    ShellCalls calls;
    SelectionFixture f(0);
    // Nine returns would give three chances; without an activity the counter does not even move.
    for (int visit = 0; visit < 9; ++visit) f.handler->RateUsLogic();
    EXPECT_TRUE(calls.All().empty());
    EXPECT_EQ(SelectionScreenHandler::_rateUsCounter, 0);
}

TEST(SelectionScreen, TheGridComesBackWhereItWasWhenTheActivityWasChosen) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    auto content = CatalogueContent(kTenEntries);
    {
        SelectionFixture f(10);
        h.Step(3);
        // Ten buttons leave 400 units to scroll, so 0.37 puts the view 148 units above the bottom.
        // The frames before this line are needed to give the content its height.
        f.scroll->SetVerticalNormalizedPosition(0.37f);
        // Choosing an activity is what stores the position, so it has to come after the scroll and
        // before the grid is destroyed.
        f.buttons[4]->Press();
        f.Destroy();
    }
    ShellServices::RevealScene(nullptr);
    h.Step();
    // The next visit's grid is built from the catalogue after the restore was asked for.
    SelectionFixture again(0, 2,
                           R"({ "name": "B", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                                               { "type": "Button" } ] })");
    // The fixture was given no buttons, so the restore is asked for with the grid still empty. It
    // has to wait for the new rows, because a position set on an empty grid would be lost once the
    // content grows.
    again.handler->PrevScrollPos();
    h.Step(3);
    // Ten children match the ten catalogue entries, which shows the grid was filled from the
    // catalogue and makes the content as tall as on the first visit.
    EXPECT_EQ(again.content->ChildCount(), 10);
    EXPECT_NEAR(again.scroll->VerticalNormalizedPosition(), 0.37f, 1e-3);
}
