/*
 * Plays the driving activity over the real framework, both its drives, up to the celebration. The
 * visit struct picks the category, switches to the game scene and waits for the reveal before it
 * looks up the activity, so a test has to check that pointer before using it. One test stamps the
 * first time of each event while the autoplay routine runs and compares the gaps once play has
 * ended. Another lets the autoplayer run and judges it by log lines and recorded clips. The last
 * interrupts play in either drive and taps the home button.
 */
#include <gtest/gtest.h>

#include <map>

#include "autoplay/AutoplayFinger.h"
#include "autoplay/Autoplayer.h"
#include "framework/GameScenes.h"
#include "minigames/driving/DSLManager.h"
#include "minigames/driving/DTLManager.h"
#include "minigames/driving/DrivingActivity.h"
#include "minigames/driving/DrivingAutoplay.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualFinger.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/MiniGame.h"
#include "shell/gamehost/StarProgressPanel.h"
#include "shell/selection/CategoryManager.h"
#include "support/FrameworkApp.h"

namespace {
// The driving activity in the game scene as the selection screen opens it, over the real framework.
struct DrivingVisit {
    // Members are built before this body runs, so the app exists by the time the scene is
    // switched. The reveal listener goes on before the switch, so a reveal raised during the
    // switch still sets the flag.
    DrivingVisit() {
        CategoryManager::SelectedCategory = "Driving";
        GameScreenHandler::OnSceneReveal.AddListener([this] { revealed = true; });
        ShellServices::SwitchSceneAndWait(GameScenes::GameScene);
        EXPECT_TRUE(app.h.RunUntil([this] { return revealed; }, 10));
        SceneObject* root =
            GameScreenHandler::Instance() ? GameScreenHandler::Instance()->Activity() : nullptr;
        // A fatal assertion cannot be used in a constructor, because it returns from the function.
        // A failure here therefore leaves the activity null, and the tests stop on their own
        // ASSERT_NE.
        EXPECT_NE(root, nullptr);
        if (root) activity = root->GetComponent<DrivingActivity>();
    }
    FrameworkApp app;
    bool revealed = false;
    DrivingActivity* activity = nullptr;
};

float CameraX() {
    return Camera::Main() ? Camera::Main()->GetTransform()->Position().x : 0;
}
}  // namespace

TEST(DrivingActivity, TheRoadThenTheHillsEachFillAStarAndOnlyTheEndIsCelebrated) {
    DrivingVisit v;
    ASSERT_NE(v.activity, nullptr);
    StarProgressPanel* stars = v.activity->stars.Get();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->TargetStars, 2);
    // Only a change from this baseline counts as a celebration, so the test does not depend on the
    // counter starting at zero.
    const int celebrations = GameScreenHandler::CelebrationCount();
    const float home = 0;  // where the game scene puts its camera

    std::map<std::string, double> at;
    auto mark = [&at](const std::string& what) {
        // Only the first occurrence is kept: a second lane hop or a predicate that stays true does
        // not move the time already stored.
        if (!at.count(what)) at[what] = Time::TimeD();
    };
    Ref<MiniGame> seen;
    float cameraAtHills = 1e9f;
    bool celebratedEarly = false;
    float celebrationCamera = 0;
    bool starsInView = false;
    auto* hook = v.activity->GetComponent<DrivingAutoplay>();
    ASSERT_NE(hook, nullptr);
    hook->StartRoutine(hook->Play());
    // The predicate watches the game as well as deciding when to stop. The result of the wait is
    // not checked here; if time runs out, the timeline loop below names the first step that is
    // missing.
    v.app.h.RunUntil(
        [&] {
            MiniGame* g = v.activity->CurrentDrive();
            // Listeners are attached once per drive, when the current drive differs from the last
            // one seen. Without this test every poll would add another set.
            if (g && g != seen.Get()) {
                seen = g;
                const std::string name = g->Name();
                mark(name + " on screen");
                // The name is captured by value because it is local to this block and the listener
                // fires after the block has ended. What is captured by reference lives in the test
                // body, outside the wait.
                g->onGameInit.AddListener(Ref<Object>(g), [&, name] {
                    mark(name + " starts");
                    if (name == "Driving_Hills") cameraAtHills = CameraX();
                });
                if (auto* road = g->GetComponentInChildren<DTLManager>()) {
                    road->OnLaneChange.AddListener(Ref<Object>(road), [&] { mark("a lane hop"); });
                    road->OnPickObject.AddListener(Ref<Object>(road), [&] { mark("a pick"); });
                    road->OnHitObject.AddListener(Ref<Object>(road), [&] { mark("a bump"); });
                    road->OnGameOver.AddListener(Ref<Object>(road), [&] { mark("the road's flag"); });
                }
                if (auto* hills = g->GetComponentInChildren<DSLManager>())
                    hills->OnFinish.AddListener(Ref<Object>(hills), [&] { mark("the hills' flag"); });
            }
            // Both thresholds are tested with >=, so progress that goes from 0 to 2 between two
            // polls still marks both stars.
            if (stars->CurrentProgress >= 1) mark("star 1");
            if (stars->CurrentProgress >= 2) mark("star 2");
            if (GameScreenHandler::CelebrationCount() != celebrations) {
                if (!v.activity->IsComplete()) celebratedEarly = true;
                // The camera and the star bounds are read only at the first sighting, before the
                // mark is set, so later camera movement cannot change the values checked at the
                // end.
                if (!at.count("celebration")) {
                    celebrationCamera = CameraX();
                    const GameScreenHandler* g = GameScreenHandler::Instance();
                    starsInView = g->_xMin < celebrationCamera && celebrationCamera < g->_xMax;
                }
                mark("celebration");
            }
            // Both conditions are needed, since a celebration that comes too early must not end
            // the run before the activity is complete.
            return v.activity->IsComplete() && at.count("celebration");
        },
        200);

    // Each step of the activity, what it follows and the longest wait a child has before it.
    struct Step {
        const char* what;
        const char* after;
        double within;
    };
    // The hop, the pick and the bump are all timed from the road's start, so they may come in any
    // order among themselves. A start at 4 s and a flag at 25 s give a gap of 21, within the 30
    // allowed.
    const Step timeline[] = {
        {"Driving_Road on screen", nullptr, 0},
        {"Driving_Road starts", "Driving_Road on screen", 2},
        {"a lane hop", "Driving_Road starts", 6},
        {"a pick", "Driving_Road starts", 15},
        {"a bump", "Driving_Road starts", 15},
        {"the road's flag", "Driving_Road starts", 30},
        {"star 1", "the road's flag", 2},
        {"Driving_Hills on screen", "star 1", 3},
        {"Driving_Hills starts", "Driving_Hills on screen", 2},
        {"the hills' flag", "Driving_Hills starts", 30},
        {"star 2", "the hills' flag", 2},
        {"celebration", "star 2", 3},
    };
    for (const Step& s : timeline) {
        SCOPED_TRACE(s.what);
        // Presence is asserted before the lookup, because operator[] would insert a missing event
        // with time 0 and produce a meaningless gap.
        ASSERT_TRUE(at.count(s.what)) << "never happened";
        // The first row has no predecessor and only has to have happened. Skipping it here also
        // keeps a null pointer from being turned into a std::string key.
        if (!s.after) continue;
        ASSERT_TRUE(at.count(s.after));
        const double gap = at[s.what] - at[s.after];
        std::printf("%-24s %6.2f s after %s\n", s.what, gap, s.after);
        // A negative gap means the steps came in the wrong order. Zero is allowed because two
        // events can be stamped in the same frame.
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, s.within);
    }
    EXPECT_FALSE(celebratedEarly) << "the game screen celebrates the whole activity, not each drive";
    // The hills follow their own car from the start, not from the end of the road.
    EXPECT_NEAR(cameraAtHills, home, 1) << "the camera came back with the road gone";
    EXPECT_GT(celebrationCamera, home + 10) << "the camera followed the car";
    EXPECT_TRUE(starsInView) << "the final stars are spread over what the camera shows";
    EXPECT_EQ(v.activity->DrivesFinished(), 2);
    EXPECT_EQ(v.app.h.CountLogged("Game Ended: Driving_Road"), 1);
    EXPECT_EQ(v.app.h.CountLogged("Game Ended: Driving_Hills"), 1);
}

TEST(DrivingActivity, TheAutoplayerPlaysItFromTheSplashToItsCelebrationAndBack) {
    Harness h;
    h.DataDir();
    h.Boot(0);
    // The recorder exists before the autoplayer begins, so the bump and pick counts below cover
    // the whole run.
    AudioRecorder sounds;
    Autoplayer* player = Autoplayer::Begin("Driving", 200);
    player->quitWhenDone = false;
    ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 220)) << player->Step();
    EXPECT_TRUE(player->Succeeded()) << player->Step();
    EXPECT_EQ(h.CountLogged("DrivingAutoplay: into the obstacle"), 1);
    EXPECT_EQ(h.CountLogged("DrivingAutoplay: backing up first"), 1);
    EXPECT_TRUE(h.Logged("DrivingAutoplay: 2 drives"));
    int bumps = 0, picks = 0;
    for (const AudioPlay& p : sounds.Plays()) {
        bumps += p.clip == "bump";
        picks += p.clip == "pick";
    }
    EXPECT_EQ(bumps, 1) << "one obstacle on purpose, the others dodged";
    EXPECT_GT(picks, 3);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

TEST(DrivingActivity, ThePhonesHomeButtonTakesTheChildBackFromEitherDrive) {
    for (const char* drive : {"Driving_Road", "Driving_Hills"}) {
        SCOPED_TRACE(drive);
        DrivingVisit v;
        ASSERT_NE(v.activity, nullptr);
        auto* hook = v.activity->GetComponent<DrivingAutoplay>();
        RoutineHandle play = hook->StartRoutine(hook->Play());
        // Reaching the hills means the routine first has to play the road to its end, which the 60
        // second limit must cover. Waiting for touches to be unblocked keeps the later tap from
        // being swallowed for an unrelated reason.
        ASSERT_TRUE(v.app.h.RunUntil(
            [&] {
                MiniGame* g = v.activity->CurrentDrive();
                return g && g->Name() == drive && !Input::TouchBlocked();
            },
            60));
        // The routine may be stopped in the middle of a press and can then no longer lift its own
        // finger. It is stopped first so that it cannot press again, then the finger is raised and
        // half a second passes before the tap.
        hook->StopRoutine(play);
        AutoplayFinger::Up({0, 0});
        v.app.h.Advance(0.5f);
        RectTransform* home = nullptr;
        for (auto& root : SceneManager::ActiveScene()->Roots())
            for (RectTransform* r : root->GetComponentsInChildren<RectTransform>())
                if (r->Owner()->Name() == "HomeButton") home = r;
        ASSERT_NE(home, nullptr);
        VirtualFinger finger;
        finger.Tap(AutoplayFinger::ScreenOf(home));
        v.app.h.Step(2);
        ASSERT_NE(GameScreenHandler::Instance(), nullptr);
        // It is enough that leaving has begun; the test does not wait for the next scene.
        EXPECT_TRUE(GameScreenHandler::Instance()->IsLeaving()) << "the drive's touch area took the tap";
    }
}
