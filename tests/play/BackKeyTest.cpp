#include <gtest/gtest.h>

#include "framework/CommonCanvasHandler.h"
#include "framework/GameConstants.h"
#include "framework/GameScenes.h"
#include "framework/PluginManager.h"
#include "framework/SceneHandler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualFinger.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "play/PlayApp.h"
#include "shell/gamehost/GameSequenceHandler.h"
#include "shell/gamehost/MiniGame.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/selection/CategoryManager.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/Harness.h"
#include "support/MonkeyTargets.h"

namespace {
constexpr int Selection = static_cast<int>(GameScenes::SelectionScene);
constexpr int Game = static_cast<int>(GameScenes::GameScene);

// The app from its start-up scene, played with a finger and the back key.
struct App {
    Harness h;
    VirtualFinger finger{0};
    App() {
        PlayApp::Boot(h, 7);
        EXPECT_TRUE(Open(Selection, 30));
    }
    SceneHandler* scenes() const { return PluginManager::Instance()->_sceneHandler.Get(); }
    // The scene is `index`, revealed, with touches free.
    bool Open(int index, float seconds = 10) {
        return h.RunUntil([&] { return PlayApp::ActiveSceneIndex() == index && !PlayApp::Covered(); },
                          seconds);
    }
    void Back() {
        Input::QueueKey(KeyCode::Escape, true);
        h.Step();
        Input::QueueKey(KeyCode::Escape, false);
        h.Step();
    }
    bool HomeShown() const {
        auto* toggle = HomeSelectionToggleController::instance();
        return toggle && toggle->homeScreenObject && toggle->homeScreenObject->ActiveInHierarchy();
    }
    void Tap(Button* b) {
        Vector2 at = MonkeyTargets::ScreenRect(dynamic_cast<RectTransform*>(b->GetTransform())).center();
        finger.Down(at);
        finger.Up(at);
        h.Step(3);
    }
    // The first mini-game of the sequence, once the child can play it.
    MiniGame* PlayableMiniGame() const {
        GameSequenceHandler* sequence = GameSequenceHandler::Instance();
        if (!sequence || sequence->IsEnding() || PlayApp::Covered()) return nullptr;
        return sequence->Owner()->GetComponentInChildren<MiniGame>();
    }
};
}  // namespace

// Escape does what the screen's own back control does, once per press: on the home screen
// nothing; on the selection screen the home screen; on the game screen the selection screen; a
// panel that is up closes first.
TEST(BackKey, OnEveryScreenDoesWhatItsOwnBackControlDoes) {
    App app;
    ASSERT_TRUE(app.HomeShown());
    int loads = 0;
    SceneManager::sceneLoaded.AddListener([&](Scene*) { ++loads; });
    for (int i = 0; i < 40; ++i) app.Back();
    app.h.Advance(1);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(app.HomeShown());

    // The selection screen, as the game's back button leaves it.
    GameConstants::isShowHomeScreen = false;
    SelectionScreenHandler::LastScrollPos = 1;  // the grid at its top, where the Maze tile is
    app.scenes()->SwitchScene(Selection);
    ASSERT_TRUE(app.Open(Selection));
    ASSERT_FALSE(app.HomeShown());
    app.Back();
    ASSERT_TRUE(app.Open(Selection));
    EXPECT_TRUE(app.HomeShown());
    EXPECT_EQ(loads, 2);

    // The game screen: one press, one way back, however long the key is held.
    PlayApp::SwitchTo(Game);
    ASSERT_TRUE(app.Open(Game));
    Input::QueueKey(KeyCode::Escape, true);
    app.h.Step(30);
    Input::QueueKey(KeyCode::Escape, false);
    ASSERT_TRUE(app.Open(Selection));
    EXPECT_FALSE(app.HomeShown());
    EXPECT_EQ(loads, 4);

    // A panel over the screen closes, and the screen stays.
    PluginManager::Instance()->ShowParentalGate([] {});
    ASSERT_TRUE(app.h.RunUntil([] { return !PlayApp::Covered(); }, 2));
    ASSERT_EQ(PlayApp::PanelsShown(), 1);
    app.Back();
    ASSERT_TRUE(app.h.RunUntil([] { return !PlayApp::Covered(); }, 2));
    EXPECT_EQ(PlayApp::PanelsShown(), 0);
    EXPECT_FALSE(app.HomeShown());
    EXPECT_EQ(loads, 4);
}

// The celebration between two mazes lasts 5 s. A back press at any moment of it (the last
// half second used to leave the in-scene overlay covering the grid for good) brings the child to
// a grid that takes the next tap: here the tap on the maze that starts the next round.
TEST(BackKey, APressAtAnyMomentOfTheCelebrationBetweenTwoMazesLeavesAGridThatTakesTheNextTap) {
    App app;
    GameConstants::isShowHomeScreen = false;
    SelectionScreenHandler::LastScrollPos = 1;  // the grid at its top, where the Maze tile is
    app.scenes()->SwitchScene(Selection);
    ASSERT_TRUE(app.Open(Selection));
    std::string after = "the first visit";
    for (int tenths = 0; tenths < 50; ++tenths) {
        const float at = 0.1f * static_cast<float>(tenths);
        SelectionScreenHandler* grid = SelectionScreenHandler::instance();
        // Every third return asks for a rating (the store's card comes a few frames later); the
        // back key closes it first.
        if (app.h.RunUntil([] { return PlayApp::PanelsShown() > 0; }, 0.25f)) {
            app.Back();
            ASSERT_TRUE(app.h.RunUntil([] { return !PlayApp::Covered() && PlayApp::PanelsShown() == 0; }, 2));
        }
        ASSERT_TRUE(app.h.RunUntil([&] { return grid->ButtonFor("Maze"); }, 5)) << at;
        // The first visit's entrance pops the tiles in one after another, then may scroll the whole
        // grid with touches held off.
        ASSERT_TRUE(app.h.RunUntil(
            [&] {
                return !PlayApp::Covered() && grid->ButtonFor("Maze")->GetTransform()->LocalScale().x > 0.99f;
            },
            15))
            << at;
        ASSERT_EQ(PlayApp::SwallowedBy(MonkeyTargets::ScreenRect(dynamic_cast<RectTransform*>(
                                                                     grid->ButtonFor("Maze")->GetTransform()))
                                           .center()),
                  "")
            << after;
        app.Tap(grid->ButtonFor("Maze"));
        ASSERT_TRUE(app.scenes()->IsBusy()) << "the grid did not take the tap after " << after;
        ASSERT_TRUE(app.Open(Game)) << at;
        MiniGame* first = nullptr;
        ASSERT_TRUE(app.h.RunUntil([&] { return (first = app.PlayableMiniGame()) != nullptr; }, 10)) << at;
        first->EndGame();
        app.h.Advance(at);
        app.Back();
        // A press while the cover between two mazes is down does nothing (touches and the back key
        // wait under a cover); the child presses again once it lifts.
        for (int again = 0; again < 5 && !app.scenes()->IsBusy(); ++again) {
            app.h.RunUntil([] { return !PlayApp::Covered(); }, 3);
            app.Back();
        }
        after = "a back at " + std::to_string(at) + " s of the celebration";
        ASSERT_TRUE(app.Open(Selection)) << after;
        EXPECT_FALSE(app.HomeShown());
    }
}

// Whatever the activity and whenever the back key comes (as it opens, while a finger mashes it,
// around its first celebrations), the child lands on a grid that takes the next tap.
TEST(BackKey, APressAtAnyMomentOfEveryActivityLeavesAGridThatTakesTheNextTap) {
    App app;
    GameConstants::isShowHomeScreen = false;
    SelectionScreenHandler::LastScrollPos = 1;  // the grid at its top, where the Maze tile is
    app.scenes()->SwitchScene(Selection);
    ASSERT_TRUE(app.Open(Selection));
    const Vector2 mash[] = {{360, 640}, {200, 900}, {520, 420}, {360, 1000}, {150, 300}};
    int taps = 0;
    for (const std::string& activity : PlayApp::Activities()) {
        for (float at : {0.f, 0.4f, 3.f, 9.f}) {
            const std::string what = activity + ", back at " + std::to_string(at) + " s";
            CategoryManager::SelectedCategory = activity;
            app.scenes()->SwitchSceneAndWait(Game);
            ASSERT_TRUE(app.h.RunUntil([] { return PlayApp::ActiveSceneIndex() == Game; }, 10)) << what;
            for (float t = 0; t < at; t += 0.3f) {
                const Vector2 p = mash[taps++ % std::size(mash)];
                app.finger.Down(p);
                app.h.Advance(0.1f);
                app.finger.Up(p);
                app.h.Advance(0.2f);
            }
            app.Back();
            // A press under a cover waits for it to lift; the child presses again.
            for (int again = 0;
                 again < 10 && !app.scenes()->IsSwitching() && PlayApp::ActiveSceneIndex() == Game; ++again) {
                app.h.RunUntil([] { return !PlayApp::Covered(); }, 3);
                app.Back();
            }
            ASSERT_TRUE(app.Open(Selection)) << what;
            if (app.h.RunUntil([] { return PlayApp::PanelsShown() > 0; }, 0.25f)) {
                app.Back();
                ASSERT_TRUE(
                    app.h.RunUntil([] { return !PlayApp::Covered() && PlayApp::PanelsShown() == 0; }, 2))
                    << what;
            }
            SelectionScreenHandler* grid = SelectionScreenHandler::instance();
            ASSERT_TRUE(app.h.RunUntil(
                [&] {
                    Button* b = grid->ButtonFor("Maze");
                    return b && !PlayApp::Covered() && b->GetTransform()->LocalScale().x > 0.99f;
                },
                15))
                << what;
            const Vector2 maze = MonkeyTargets::ScreenRect(
                                     dynamic_cast<RectTransform*>(grid->ButtonFor("Maze")->GetTransform()))
                                     .center();
            ASSERT_EQ(PlayApp::SwallowedBy(maze), "") << what;
        }
    }
    // And the grid still opens an activity.
    app.Tap(SelectionScreenHandler::instance()->ButtonFor("Maze"));
    EXPECT_TRUE(app.scenes()->IsBusy());
    EXPECT_TRUE(app.Open(Game));
    for (const std::string& e : app.h.Errors()) ADD_FAILURE() << e;
}
