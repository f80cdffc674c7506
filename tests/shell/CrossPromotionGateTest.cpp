/*
 * Boots the app, taps Play and checks at the activity grid that a cross-promotion icon opens its
 * store page after an adult's year is typed at the parental gate, and nothing after a child's. The
 * fixture does the walk in its constructor, so a test body starts at a grid that takes touches.
 * Addresses the app asks to open reach a list through a recorder, which the test reads before and
 * after the gate is answered.
 */
#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"

#include "autoplay/AutoplayFinger.h"
#include "platform/core/SceneManager.h"
#include "platform/input/VirtualFinger.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

namespace {
// The whole app up to the grid, with real taps and the framework's own parental gate.
struct AppAtTheGrid {
    AppAtTheGrid() {
        h.DataDir();
        UrlOpener::SetRecorder([this](const std::string& url) { opened.push_back(url); });
        h.Boot(0);
        EXPECT_TRUE(h.RunUntil(
            [] {
                auto* c = HomeSelectionToggleController::instance();
                return c && c->homeScreenObject && c->homeScreenObject->ActiveInHierarchy() &&
                       !ShellServices::IsTouchBlocked();
            },
            10));
        Tap(SceneManager::ActiveScene()->FindPath("HomeCanvas/Phone/Play"));
        // Right after the tap, touches may still be free and the wait below could end at once;
        // these seconds let the change of screen begin first.
        h.Advance(5);
        EXPECT_TRUE(h.RunUntil([] { return !ShellServices::IsTouchBlocked(); }, 10));
    }
    // The recorder holds `this`, so it has to go before the fixture does.
    ~AppAtTheGrid() { UrlOpener::SetRecorder(nullptr); }
    void Tap(SceneObject* o) {
        // A failed ASSERT returns from Tap() alone; the caller carries on.
        ASSERT_TRUE(o);
        finger.Tap(AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(o->GetTransform())));
        h.Step(2);
    }
    void Answer(int year) {
        // Types the year one key at a time: 1990 taps Key1, Key9, Key9 and Key0.
        for (char digit : std::to_string(year))
            Tap(SceneManager::PersistentScene()->FindPath(
                std::string("PluginManager/CommonCanvas/ParentalGate/Box/Keys/Key") + digit));
        h.Advance(1);
    }

    Harness h;
    AnalyticsEvents events;
    VirtualFinger finger;
    std::vector<std::string> opened;
};
}  // namespace

TEST(CrossPromotion, AStorePageOpensOnlyForAGrownUpAtTheGate) {
    for (bool grownUp : {false, true}) {
        AppAtTheGrid app;
        Button* promo = SelectionScreenHandler::instance()->ButtonFor("CrossPromotion_Colouring");
        ASSERT_TRUE(promo);
        // The links for grown-ups come after every activity, at the grid's end.
        SelectionScreenHandler::instance()->scrollRect->SetVerticalNormalizedPosition(0);
        app.h.Step(2);
        app.Tap(promo->Owner());
        app.h.Advance(0.8f);
        // The tap is reported before the gate is answered, so a refused child counts as well.
        EXPECT_EQ(app.events.Named("more_apps").size(), 1u);
        EXPECT_TRUE(app.opened.empty());
        // In 2024 these would be the years 1989 and 2020.
        app.Answer(DeviceInfo::CurrentYear() - (grownUp ? 35 : 4));
        if (grownUp) {
            ASSERT_EQ(app.opened.size(), 1u);
            EXPECT_NE(app.opened[0].find("com.toyphone.colouring"), std::string::npos);
        } else {
            EXPECT_TRUE(app.opened.empty());
        }
        EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 1);
    }
}
