/*
 * Opens the game scene for a chosen category and checks a visit from the reveal to the return to
 * the grid. The fixture sets the category, boots the scene and waits for the reveal; recorders
 * then collect the service calls and analytics events that the tests compare. Leaving is tried
 * through the back button and through the victory celebration, and both must switch the scene and
 * report the visit once. The static effects are also called with no game screen alive, where they
 * must do nothing.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioRecorder.h"

#include "autoplay/AutoplayFinger.h"
#include "framework/GameConstants.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/VirtualFinger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/selection/CategoryManager.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

namespace {
// The game scene of the built content, opened for `category` as the selection screen would.
struct GameVisit {
    explicit GameVisit(const std::string& category) {
        h.DataDir();
        h.BootFramework();
        // Has to be set before the boot, since the scene picks its activity from it while loading.
        CategoryManager::SelectedCategory = category;
        reveals = 0;
        // Listening starts before the boot, so a reveal during loading is not missed.
        GameScreenHandler::OnSceneReveal.AddListener([this] { ++reveals; });
        h.Boot(static_cast<int>(GameScenes::GameScene));
        EXPECT_TRUE(h.RunUntil([this] { return reveals > 0; }, 5)) << category;
    }
    GameScreenHandler* Screen() const { return GameScreenHandler::Instance(); }
    std::vector<SceneObject*> RootsNamed(const std::string& name) const {
        std::vector<SceneObject*> out;
        // An object whose destruction has been requested can still be in the root list, so it is
        // left out to count as gone.
        for (auto& r : SceneManager::ActiveScene()->Roots())
            if (r->Name() == name && !r->IsDestroyRequested()) out.push_back(r.get());
        return out;
    }
    // Where the back button is; a second tap there may come after the scene has gone.
    void TapBack() {
        if (GameScreenHandler* g = Screen())
            backAt = AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(g->backButton->GetTransform()));
        finger.Tap(backAt);
        h.Step(2);
    }

    // Declared first and therefore destroyed last, after the recorders and the finger that work on
    // top of it.
    Harness h;
    ShellCalls calls;
    AnalyticsEvents events;
    VirtualFinger finger;
    int reveals = 0;
    Vector2 backAt{0, 0};
};
}  // namespace

TEST(GameScreen, PutsTheChosenActivityInsideThePhoneAndRevealsOnce) {
    GameVisit visit("TestActivity");
    GameScreenHandler* g = visit.Screen();
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->Activity());
    EXPECT_EQ(g->Activity()->Parent(), g->babyPhoneTransform->Owner());
    EXPECT_EQ(visit.events.Named("games_clicked"),
              (std::vector<AnalyticsEvents::Event>{{"games_clicked", "game_name", "TestActivity"}}));
    EXPECT_TRUE(visit.calls.Has("PauseBgMusic"));
    // Thirty more frames would bring out a second, late reveal.
    visit.h.Step(30);
    EXPECT_EQ(visit.reveals, 1);
    EXPECT_EQ(visit.calls.Count("RevealScene"), 1);
    EXPECT_FALSE(ShellServices::IsTouchBlocked());
    // Set on arrival already, before the back button is touched.
    EXPECT_TRUE(SelectionScreenHandler::LoadingFromGameScreen);
    // The phone's glass shows the activity smaller than the whole screen, centred in it.
    float scale = g->babyPhoneTransform->LocalScale().x;
    EXPECT_GT(scale, 0.6f);
    EXPECT_LT(scale, 1.f);
}

TEST(GameScreen, AnActivityThatIsNotThereLeavesAnEmptyScreenWhoseBackButtonWorks) {
    GameVisit visit("Two Words");
    EXPECT_FALSE(visit.Screen()->Activity());
    // The asset is looked up with the blank in its name, while the analytics events below carry it
    // as "TwoWords".
    EXPECT_TRUE(visit.h.Logged("No asset found: /Two Words.prefab"));
    EXPECT_EQ(visit.events.Named("games_clicked"),
              (std::vector<AnalyticsEvents::Event>{{"games_clicked", "game_name", "TwoWords"}}));
    visit.TapBack();
    EXPECT_TRUE(visit.calls.Has("SwitchSceneAndWait 1"));
    ASSERT_EQ(visit.events.Named("game_length").size(), 1u);
    EXPECT_EQ(visit.events.Named("game_length")[0].value, "TwoWords");
}

TEST(GameScreen, BackStopsEverythingFirstAndReportsTheVisitOnUnscaledTime) {
    GameVisit visit("TestActivity");
    GameScreenHandler* g = visit.Screen();
    bool completed = false;
    // The reference turns empty when the object is destroyed, which is why it is tested before its
    // scale is read after the tap.
    Ref<Transform> balloons(g->Activity()->FindChild("Balloons")->GetTransform());
    // A tween of 100 seconds cannot finish by itself during the 45 seconds of this visit, so
    // `completed` would become true only if stopping the tweens also completed them.
    Tween::Scale(balloons.Get(), 3.f, 100.f).OnComplete([&] { completed = true; });
    bool raisedFirst = false;
    // Looks at the recorders at the moment the event is raised: neither the scene switch nor the
    // visit's report may have happened yet.
    GameScreenHandler::GameScreenBackButtonClick.AddListener([&] {
        raisedFirst = !visit.calls.Has("SwitchSceneAndWait 1") && visit.events.Named("game_length").empty();
    });
    // The child stays 45 seconds with the game clock stopped: the visit still counts them.
    Time::SetTimeScale(0);
    visit.h.Advance(45);
    Vector3 scaleBefore = balloons->LocalScale();
    visit.TapBack();
    if (balloons) {
        EXPECT_EQ(balloons->LocalScale(), scaleBefore);
    }
    // The second tap must not switch the scene or report the visit again; the counts of one below
    // depend on it.
    visit.TapBack();
    visit.h.Step(10);
    EXPECT_TRUE(raisedFirst);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(visit.calls.Has("PlaySound ButtonClick"));
    EXPECT_EQ(visit.calls.Count("SwitchSceneAndWait 1"), 1);
    EXPECT_TRUE(visit.calls.Has("SetIsShowAd true"));
    EXPECT_FALSE(GameConstants::isShowHomeScreen);
    EXPECT_EQ(visit.events.Named("game_length"),
              (std::vector<AnalyticsEvents::Event>{{"game_length", "sec_30_60", "TestActivity"}}));
    // The time scale is shared by the whole process, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST(GameScreen, VictoryScattersTwelveStarsOverTheVisibleScreenInFrontOfTheActivity) {
    GameVisit visit("TestActivity");
    GameScreenHandler::VictoryAnim();
    auto stars = visit.RootsNamed("VictoryStar");
    ASSERT_EQ(stars.size(), 12u);
    for (SceneObject* s : stars) {
        Vector3 p = s->GetTransform()->Position();
        // The limits are half the visible size, so stars may lie anywhere in 6.48 by 11.52 units
        // around the centre; the small extra allows for rounding.
        EXPECT_LE(std::fabs(p.x), 3.24f + 1e-3f);
        EXPECT_LE(std::fabs(p.y), 5.76f + 1e-3f);
        EXPECT_FLOAT_EQ(p.z, -2);
    }
    // Stars tidy themselves away.
    visit.h.Advance(2);
    EXPECT_TRUE(visit.RootsNamed("VictoryStar").empty());
}

TEST(GameScreen, ConfettiAndTheCompletionEffectLeaveOnTime) {
    GameVisit visit("TestActivity");
    visit.Screen()->leaveAfterVictory = 0;  // the effects outlive the visit otherwise
    GameScreenHandler::VictoryConfetti();
    GameScreenHandler::CompletionEffect({1, 1, 0}, 3);
    auto confetti = visit.RootsNamed("GameConfetti");
    ASSERT_EQ(confetti.size(), 1u);
    // Confetti starts at the middle of the top edge, 5.76 being half the visible height.
    EXPECT_EQ(confetti[0]->GetTransform()->Position(), Vector3(0, 5.76f, -2));
    // The sparkle was asked for 3 s, so it is there at 2.9 s and gone at 3.1 s. The confetti is
    // there at 9.8 s and gone at 10 s.
    visit.h.Advance(2.9f);
    EXPECT_EQ(visit.RootsNamed("CompletionSparkle").size(), 1u);
    visit.h.Advance(0.2f);
    EXPECT_TRUE(visit.RootsNamed("CompletionSparkle").empty());
    visit.h.Advance(6.7f);
    EXPECT_EQ(visit.RootsNamed("GameConfetti").size(), 1u);
    visit.h.Advance(0.2f);
    EXPECT_TRUE(visit.RootsNamed("GameConfetti").empty());
}

TEST(GameScreen, SharedServicesActOnTheLiveScreenAndDoNothingWithoutOne) {
    {
        // The inner scope ends the visit, so the calls after it run without a game screen.
        GameVisit visit("TestActivity");
        GameScreenHandler* g = visit.Screen();
        GameScreenHandler::ChangeUpperPanelColor(Color::Hex(0xFF5A5F));
        EXPECT_EQ(g->_upperPanelImage->color, Color::Hex(0xFF5A5F));
        GameScreenHandler::HideBackButton();
        EXPECT_FALSE(g->backButton->ActiveSelf());
        GameScreenHandler::ShowBackButton();
        EXPECT_TRUE(g->backButton->ActiveSelf());
        g->Enable_UI(false);
        for (auto& o : g->toDisableWhileScreenshot) EXPECT_FALSE(o->ActiveSelf());
        g->Enable_UI(true);
        for (auto& o : g->toDisableWhileScreenshot) EXPECT_TRUE(o->ActiveSelf());
    }
    Harness h;
    // The count is static and earlier visits may have raised it, so it is compared with its value
    // here and not with zero.
    int before = GameScreenHandler::CelebrationCount();
    GameScreenHandler::SpawnStar({0, 0, 0});
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();
    GameScreenHandler::CompletionEffect({0, 0, 0}, 1);
    GameScreenHandler::ShowBackButton();
    GameScreenHandler::HideBackButton();
    GameScreenHandler::ChangeUpperPanelColor(Color::Black());
    EXPECT_EQ(GameScreenHandler::CelebrationCount(), before);
    EXPECT_TRUE(h.Errors().empty());
}

TEST(GameScreen, TheWholeActivitysCelebrationIsHeardOnceAndTakesTheChildBackToTheGrid) {
    GameVisit visit("TestActivity");
    AudioRecorder sounds;
    GameScreenHandler* g = visit.Screen();
    // Zero would mean that a victory does not leave the activity, and the rest of the test would
    // have nothing to wait for.
    ASSERT_GT(g->leaveAfterVictory, 0);
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();  // the same celebration: no second jingle
    visit.h.Step();
    EXPECT_EQ(sounds.Count(g->victoryJingle->Name()), 1);
    EXPECT_FALSE(sounds.Played(g->victoryVoice->Name()));
    visit.h.Advance(g->victoryVoiceDelay);
    EXPECT_EQ(sounds.Count(g->victoryVoice->Name()), 1);
    EXPECT_FALSE(visit.calls.Has("SwitchSceneAndWait 1"));
    // The delay already spent is taken off: with 4 s to leave and a voice after 1 s, this advances
    // 3.05 s, just past the moment of leaving.
    visit.h.Advance(g->leaveAfterVictory - g->victoryVoiceDelay + 0.05f);
    EXPECT_EQ(visit.calls.Count("SwitchSceneAndWait 1"), 1);
    EXPECT_EQ(visit.events.Named("game_length").size(), 1u);
    EXPECT_FALSE(GameConstants::isShowHomeScreen);
}
