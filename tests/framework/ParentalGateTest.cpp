#include <gtest/gtest.h>

#include "framework/GameConstants.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/SettingsHandler.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "support/FrameworkApp.h"

namespace {
const std::string kClick = "click";
const std::string kError = "error";

ParentalGateHandler* Gate(FrameworkApp& app) {
    return app.pm()->_parentalGateHandler.Get();
}
}  // namespace

TEST(ParentalGate, OnlyAnAgeFromTwentyOneToOneHundredFifteenLetsTheActionThrough) {
    struct Case {
        int year;
        bool granted;
    };
    // The clock says 2025.
    for (const Case& c : {Case{2004, true}, Case{2005, false}, Case{1910, true}, Case{1909, false},
                          Case{0, false}, Case{2030, false}, Case{1980, true}}) {
        FrameworkApp app;
        app.RevealFirstScene();
        int runs = 0;
        GameConstants::isParentalGateOpen = true;
        app.pm()->ShowParentalGate([&] { ++runs; });
        ASSERT_TRUE(app.Settle());
        ASSERT_TRUE(app.IsShown(Panels::Gate));
        app.audio.Clear();
        app.h.ClearLogs();
        app.EnterYear(c.year);
        EXPECT_EQ(app.audio.Count(kClick), 4) << c.year;
        EXPECT_EQ(app.audio.Played(kError), !c.granted) << c.year;
        EXPECT_TRUE(
            app.h.Logged(c.granted ? "Plugin Manager: Access granted!" : "Plugin Manager: Access denied!"));
        EXPECT_TRUE(app.IsBlocked());
        app.h.Advance(0.6f);
        EXPECT_EQ(runs, c.granted ? 1 : 0) << c.year;
        EXPECT_FALSE(GameConstants::isParentalGateOpen) << c.year;
        ASSERT_TRUE(app.Settle());
        EXPECT_FALSE(app.Find(Panels::Gate)->ActiveSelf());
        EXPECT_FALSE(app.Find(Panels::Background)->ActiveSelf());
    }
}

TEST(ParentalGate, TheCloseButtonNeverRunsTheActionAndAPressAfterTheLastDigitChangesNothing) {
    FrameworkApp app;
    app.RevealFirstScene();
    int first = 0, second = 0;
    app.pm()->ShowParentalGate([&] { ++first; });
    app.Settle();
    app.Tap("CommonCanvas/ParentalGate/Box/Keys/Key1");
    EXPECT_EQ(Gate(app)->EnteredText(), "1---");
    GameConstants::isParentalGateOpen = true;
    app.audio.Clear();
    app.Tap("CommonCanvas/ParentalGate/CloseButton");
    EXPECT_TRUE(app.audio.Played(kClick));
    EXPECT_FALSE(GameConstants::isParentalGateOpen);
    app.h.Advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(app.Find(Panels::Gate)->ActiveSelf());

    // Shown again: fresh slots, and the newer action replaces the older one.
    app.pm()->ShowParentalGate([&] { ++first; });
    app.pm()->ShowParentalGate([&] { ++second; });
    EXPECT_EQ(Gate(app)->EnteredText(), "----");
    app.Settle();
    app.EnterYear(1990);
    // A fifth press (as if a touch got past the blocker) must not answer a second time.
    Gate(app)->OnButtonClicked(7);
    EXPECT_EQ(Gate(app)->EnteredText(), "1990");
    app.h.Advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(app.h.CountLogged("Access granted!"), 1);
}

TEST(ParentalGate, KeysAreNumberedOneToNineThenZeroInListOrder) {
    FrameworkApp app;
    ParentalGateHandler* gate = Gate(app);
    ASSERT_EQ(gate->inputButtons.size(), 10u);
    for (size_t k = 0; k < 10; ++k) {
        auto* label = gate->inputButtons[k]->Owner()->Child(0)->GetComponent<UIText>();
        EXPECT_EQ(label->GetText(), std::to_string((k + 1) % 10));
    }
}

// The gate slides away in 0.5 s and its answer acts at 0.52 s. A frame longer than 20 ms can hold
// both moments, and the granted action (here: the settings panel) must still end up shown over a
// dimmed background with touches free.
TEST(ParentalGate, TheGrantedPanelOpensCleanlyWhateverTheFrameLength) {
    struct Case {
        float frame;
        const char* name;
    };
    for (const Case& c :
         {Case{1.f / 60, "60 fps"}, Case{1.f / 30, "30 fps"}, Case{0.6f, "one coarse frame"}}) {
        FrameworkApp app(1.f / 60);
        app.RevealFirstScene();
        app.pm()->ShowParentalGate([&] { app.pm()->ShowSettings(); });
        app.Settle();
        app.EnterYear(1985);
        float t = 0;
        for (; t + c.frame < 0.5f; t += c.frame) {
            FrameLoop::Step(c.frame);
            EXPECT_FALSE(GameConstants::isSettingPanelOpen) << c.name << " at " << t + c.frame;
        }
        for (; t < 2; t += c.frame) FrameLoop::Step(c.frame);
        EXPECT_TRUE(GameConstants::isSettingPanelOpen) << c.name;
        EXPECT_TRUE(app.IsShown(Panels::Settings)) << c.name;
        EXPECT_FALSE(app.Find(Panels::Gate)->ActiveSelf()) << c.name;
        EXPECT_TRUE(app.Find(Panels::Background)->ActiveSelf()) << c.name;
        EXPECT_FALSE(app.IsBlocked()) << c.name;
    }
}

// A toddler mashing the screen for minutes, the gate coming back each time it closes. A birth
// year is four digits, so a run of random keys now and then spells a year in range (95 of the
// 10,000): what must never happen is the action running without one, or twice for one answer.
TEST(ParentalGate, ARandomTapperGetsThroughOnlyByTypingAYearInRange) {
    FrameworkApp app;
    app.RevealFirstScene();
    Random::InitState(20250615);
    ParentalGateHandler* gate = Gate(app);
    int runs = 0, wrongRuns = 0, shows = 0;
    std::string answered;  // the last full year in the slots (the gate may be open again when it acts)
    auto open = [&] {
        ++shows;
        app.pm()->ShowParentalGate([&] {
            ++runs;
            int age = answered.empty() ? -1 : FrameworkApp::Year - std::stoi(answered);
            if (age < ParentalGateHandler::MinAge || age > ParentalGateHandler::MaxAge) ++wrongRuns;
        });
    };
    open();
    for (int tap = 0; tap < 6000; ++tap) {
        // Mostly on the bright keys, now and then anywhere.
        bool onPad = Random::Range(0, 4) != 0;
        app.finger.Tap(onPad ? Vector2(Random::Range(100.f, 620.f), Random::Range(180.f, 860.f))
                             : Vector2(Random::Range(0.f, 720.f), Random::Range(0.f, 1280.f)));
        for (int frames = Random::Range(2, 12); frames > 0; --frames) {
            app.h.Step();
            if (std::string e = gate->EnteredText(); e.find('-') == std::string::npos) answered = e;
        }
        if (!app.Find(Panels::Gate)->ActiveSelf() && !app.IsBlocked()) open();
    }
    app.h.Advance(1);
    EXPECT_EQ(wrongRuns, 0);
    EXPECT_EQ(runs, app.h.CountLogged("Access granted!"));
    EXPECT_GT(shows, 200);
    EXPECT_GT(app.h.CountLogged("Access denied!"), 200);  // the tapper did answer, over and over
}
