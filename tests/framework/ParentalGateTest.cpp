#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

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

// A data folder that outlives one run of the app, for a restart.
struct KeptFolder {
    KeptFolder() {
        path = (std::filesystem::temp_directory_path() /
                ("toyphone-gate-" + std::to_string(std::random_device{}())))
                   .string();
        std::filesystem::create_directories(path);
    }
    ~KeptFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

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
        // A right answer slides the gate away with touches held off until its action has run; a
        // wrong one leaves it up, saying so, for the next try.
        EXPECT_EQ(app.IsBlocked(), c.granted) << c.year;
        app.h.Advance(0.6f);
        EXPECT_EQ(runs, c.granted ? 1 : 0) << c.year;
        EXPECT_EQ(GameConstants::isParentalGateOpen, !c.granted) << c.year;
        ASSERT_TRUE(app.Settle());
        EXPECT_EQ(app.Find(Panels::Gate)->ActiveSelf(), !c.granted) << c.year;
        EXPECT_EQ(app.Find(Panels::Background)->ActiveSelf(), !c.granted) << c.year;
        if (!c.granted) {
            EXPECT_EQ(Gate(app)->EnteredText(), "----");
            EXPECT_EQ(app.Get<UIText>("CommonCanvas/ParentalGate/Box/Message")
                          ->GetText()
                          .rfind(ParentalGateHandler::WrongText, 0),
                      0u)
                << c.year;
        }
    }
}

// Every wrong answer in a row locks the keys for twice as long, up to five minutes; the words
// say how long; the close button still works; a right answer resets the count; and the count and
// the lock outlast a restart of the app.
TEST(ParentalGate, WrongAnswersLockTheKeysForAGrowingTimeThatARestartDoesNotSkip) {
    KeptFolder data;
    int runs = 0;
    {
        FrameworkApp app(1.f / 60, true, false, data.path);
        app.RevealFirstScene();
        ParentalGateHandler* gate = Gate(app);
        for (auto [fails, lock] :
             {std::pair{1, 2.f}, {2, 4.f}, {3, 8.f}, {8, 256.f}, {9, 300.f}, {40, 300.f}})
            EXPECT_FLOAT_EQ(gate->LockSecondsAfter(fails), lock) << fails;

        app.pm()->ShowParentalGate([&] { ++runs; });
        app.Settle();
        UIText* message = app.Get<UIText>("CommonCanvas/ParentalGate/Box/Message");
        EXPECT_EQ(message->GetText(), ParentalGateHandler::AskText);
        app.EnterYear(2020);
        EXPECT_NEAR(gate->LockSecondsLeft(), 2, 0.05f);
        EXPECT_EQ(message->GetText(), std::string(ParentalGateHandler::WrongText) + "\nThe keys wait 2 s");
        // Locked: a key press is not even heard.
        app.audio.Clear();
        app.EnterYear(1990);
        EXPECT_EQ(app.audio.Count(kClick), 0);
        EXPECT_EQ(gate->EnteredText(), "----");
        app.h.Advance(2.1f);
        EXPECT_EQ(message->GetText(), ParentalGateHandler::WrongText);
        app.EnterYear(2020);
        EXPECT_NEAR(gate->LockSecondsLeft(), 4, 0.05f);
        app.h.Advance(4.1f);
        app.EnterYear(2021);
        EXPECT_EQ(gate->WrongAnswersInARow(), 3);
        EXPECT_NEAR(gate->LockSecondsLeft(), 8, 0.05f);
        EXPECT_EQ(runs, 0);
    }
    // The app restarts in the middle of the lock: the keys are still locked.
    {
        FrameworkApp again(1.f / 60, true, false, data.path);
        again.RevealFirstScene();
        ParentalGateHandler* restarted = Gate(again);
        EXPECT_EQ(restarted->WrongAnswersInARow(), 3);
        EXPECT_GT(restarted->LockSecondsLeft(), 6);
        EXPECT_LE(restarted->LockSecondsLeft(), 8);
        again.pm()->ShowParentalGate([&] { ++runs; });
        again.Settle();
        again.EnterYear(1990);
        EXPECT_EQ(runs, 0);
        again.h.Advance(8.1f);
        again.EnterYear(1990);
        again.h.Advance(0.6f);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(restarted->WrongAnswersInARow(), 0);
        EXPECT_EQ(restarted->LockSecondsLeft(), 0);
        again.pm()->ShowParentalGate([&] { ++runs; });
        again.Settle();
        again.EnterYear(2020);
        EXPECT_NEAR(restarted->LockSecondsLeft(), 2, 0.05f);  // counting from the start again
        // The close button works during a lock.
        again.Tap("CommonCanvas/ParentalGate/CloseButton");
        ASSERT_TRUE(again.Settle());
        EXPECT_FALSE(again.Find(Panels::Gate)->ActiveSelf());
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

// A toddler mashing the screen, five taps a second, the gate coming back each time it closes. A
// birth year is four digits, so a run of random keys now and then spells a year in range (95 of
// the 10,000). Without the lock-out that happens many times an hour; with it the keys are locked
// for minutes after a few wrong years, and an escape becomes rare. What must never happen is the
// action running without a year in range, or twice for one answer.
struct MashResult {
    int escapes = 0, answers = 0, wrongRuns = 0, shows = 0;
};

MashResult MashTheGate(float firstLockSeconds, float hours, uint32_t seed) {
    FrameworkApp app(0.1f);
    app.RevealFirstScene();
    Random::InitState(seed);
    ParentalGateHandler* gate = Gate(app);
    gate->firstLockSeconds = firstLockSeconds;
    MashResult r;
    std::string answered;  // the last full year in the slots
    auto open = [&] {
        ++r.shows;
        app.pm()->ShowParentalGate([&] {
            ++r.escapes;
            int age = answered.empty() ? -1 : FrameworkApp::Year - std::stoi(answered);
            if (age < ParentalGateHandler::MinAge || age > ParentalGateHandler::MaxAge) ++r.wrongRuns;
        });
    };
    open();
    const int frames = static_cast<int>(hours * 3600 / 0.1f);
    for (int frame = 0; frame < frames; frame += 2) {
        // Mostly on the keys, now and then anywhere (the close button too).
        bool onPad = Random::Range(0, 4) != 0;
        app.finger.Tap(onPad ? Vector2(Random::Range(100.f, 620.f), Random::Range(180.f, 860.f))
                             : Vector2(Random::Range(0.f, 720.f), Random::Range(0.f, 1280.f)));
        for (int k = 0; k < 2; ++k) {
            app.h.Step();
            if (std::string e = gate->EnteredText(); e.find('-') == std::string::npos) answered = e;
        }
        if (!app.Find(Panels::Gate)->ActiveSelf() && !app.IsBlocked()) open();
    }
    app.h.Advance(1);
    r.answers = app.h.CountLogged("Access denied!") + app.h.CountLogged("Access granted!");
    EXPECT_EQ(r.escapes, app.h.CountLogged("Access granted!"));
    return r;
}

TEST(ParentalGate, AMasherGetsOutManyTimesAnHourWithoutTheLockAndRarelyWithIt) {
    float hours = 1;
    if (const char* h = std::getenv("TOYPHONE_GATE_HOURS")) hours = std::max(0.1f, std::strtof(h, nullptr));
    MashResult without = MashTheGate(0, hours, 20250615);
    MashResult with = MashTheGate(2, hours, 20250615);
    std::printf(
        "gate mashed %.1f simulated h: without the lock-out %d escapes (%d answers), with it %d (%d "
        "answers)\n",
        hours, without.escapes, without.answers, with.escapes, with.answers);
    EXPECT_EQ(without.wrongRuns, 0);
    EXPECT_EQ(with.wrongRuns, 0);
    EXPECT_GT(without.answers, 1000 * hours);  // the masher does answer, over and over
    EXPECT_GT(without.escapes, 5 * hours);
    // At most one try per five minutes once locked: about 0.1 expected escapes an hour.
    EXPECT_LE(with.escapes, 1 + static_cast<int>(hours));
    EXPECT_LT(with.answers, 30 * hours);
}
