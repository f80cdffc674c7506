/*
 * Drives the built home screen with a simulated finger and checks what follows: when the play
 * button counts a touch, how home hands over to the selection screen, what a return from an
 * activity shows, and how links wait for the parental gate. HomeVisit boots the selection scene
 * and turns object paths into touch points; tests then send touches, step frames, and read object
 * states, log lines and recorded shell calls. Boot has to finish and touches be unblocked before
 * the first touch. Several checks depend on static flags set between booting the framework and
 * opening the scene.
 */
#include <gtest/gtest.h>

#include "autoplay/AutoplayFinger.h"
#include "framework/GameConstants.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/VirtualFinger.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/blocks/ChangableBG.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/home/MainScreenHandler.h"
#include "shell/home/SelectionScreenPlayButton.h"
#include "shell/selection/SelectionScreenHandler.h"
#include "support/FrameworkApp.h"
#include "support/Harness.h"
#include "support/ShellSupport.h"

namespace {
// The selection scene of the built content, opened on its home screen.
struct HomeVisit {
    // The steps must stay in this order: the framework is booted before the scene that uses it,
    // and the visit is ready once touches are no longer blocked. A touch sent earlier would be
    // swallowed, as the "touches blocked" case shows.
    explicit HomeVisit(float frameTime = 1.f / 60.f) : h(frameTime) {
        h.DataDir();
        h.BootFramework();
        h.Boot(static_cast<int>(GameScenes::SelectionScene));
        h.Step(3);
        h.RunUntil([] { return !ShellServices::IsTouchBlocked(); }, 3);  // the scene has revealed
    }
    SceneObject* Find(const std::string& path) const { return SceneManager::ActiveScene()->FindPath(path); }
    SceneObject* Home() const { return Find("HomeCanvas"); }
    // The path must exist and lead to an object with a RectTransform, because the result of Find
    // is used without a check. The point is worked out at each call, so it follows an object that
    // moves or scales.
    Vector2 ScreenOf(const std::string& path) const {
        return AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(Find(path)->GetTransform()));
    }
    Vector2 Play() const { return ScreenOf("HomeCanvas/Phone/Play"); }
    Vector2 Cow() const { return ScreenOf("HomeCanvas/Phone/Friends/Cow"); }
    // Index 0 is the home tab; every other index reads the games tab.
    bool TabShown(int i) const {
        return Find(i == 0 ? "SelectionCanvas/Glass/Screens/HomeScreen"
                           : "SelectionCanvas/Glass/Screens/GamesScreen")
            ->ActiveSelf();
    }
    // Press and release each get a frame of their own, so the button sees a touch begin and end
    // separately rather than both at once.
    void Down(Vector2 p) { finger.Down(p), h.Step(); }
    void Up(Vector2 p) { finger.Up(p), h.Step(); }

    // Members are built in this order, before the constructor body runs. The recorder is therefore
    // in place during boot, which is how a test can find calls made while the scene was opening.
    Harness h;
    ShellCalls calls;
    VirtualFinger finger;
};
}  // namespace

TEST(HomePlayButton, PlaysOnlyForATouchThatBeganAndEndedOnIt) {
    struct Case {
        const char* what;
        std::function<void(HomeVisit&)> touches;
        int plays;
    };
    const Vector2 nothing{30, 30};  // the sky: no collider there
    // The third case gives 1, not 0: a touch that began on the button is still remembered after it
    // is released elsewhere and a new one starts over empty sky. Starting on another collider,
    // with no earlier touch on the button, gives 0.
    const std::vector<Case> cases = {
        {"began and ended on it", [](HomeVisit& v) { v.Down(v.Play()), v.Up(v.Play()); }, 1},
        {"began on it, ended elsewhere", [&](HomeVisit& v) { v.Down(v.Play()), v.Up(nothing); }, 0},
        {"began over nothing after an earlier touch began on it",
         [&](HomeVisit& v) { v.Down(v.Play()), v.Up(nothing), v.Down(nothing), v.Up(v.Play()); }, 1},
        {"began on another collider", [](HomeVisit& v) { v.Down(v.Cow()), v.Up(v.Play()); }, 0},
        {"gate open",
         [](HomeVisit& v) {
             // Nothing here puts the flag back. The last case expects a play, so it relies on a
             // new visit starting with the gate and settings flags clear.
             GameConstants::isParentalGateOpen = true;
             v.Down(v.Play()), v.Up(v.Play());
         },
         0},
        {"settings open",
         [](HomeVisit& v) {
             GameConstants::isSettingPanelOpen = true;
             v.Down(v.Play()), v.Up(v.Play());
         },
         0},
        {"touches blocked",
         [](HomeVisit& v) {
             ShellServices::BlockTouch(true);
             v.Down(v.Play()), v.Up(v.Play());
             // Touches are allowed again before the log is counted, and two more frames run, so a
             // press that was merely postponed would show up as a play.
             ShellServices::BlockTouch(false);
             v.h.Step(2);
         },
         0},
        {"tapped twice",
         [](HomeVisit& v) {
             v.Down(v.Play()), v.Up(v.Play());
             v.h.Step(5);
             // The position is asked for again because the first tap starts the phone's zoom,
             // which can shift the button on screen. Five frames at 1/60 s are about 0.08 s, so
             // this tap lands while the hand-over is still running and must not start a second
             // one.
             v.Down(v.Play()), v.Up(v.Play());
         },
         1},
    };
    for (const Case& c : cases) {
        HomeVisit v;
        // Something else to touch: a collider on one of the faces.
        SceneObject* cow = v.Find("HomeCanvas/Phone/Friends/Cow");
        cow->AddComponent<BoxCollider2D>()->size = {120, 120};
        c.touches(v);
        v.h.Step(2);
        EXPECT_EQ(v.h.CountLogged("PlayButtonMethod"), c.plays) << c.what;
    }
}

// Time counts from the frame in which the play is logged. The selection screen must appear between
// 0.66 s and 0.74 s, and home must go off between 0.96 s (0.74 + 0.22) and 1.06 s. Changing the
// length of either stage means moving these brackets.
TEST(HomeScreen, PlayZoomsThePhoneAwayAndHandsOverToTheSelectionScreen) {
    // Frames of 0.01 s put about eight of them in the narrowest bracket, 0.08 s, so rounding to
    // whole frames does not decide the result.
    HomeVisit v(0.01f);
    SceneObject* phone = v.Find("HomeCanvas/Phone");
    EXPECT_TRUE(v.Home()->ActiveSelf());
    EXPECT_TRUE(v.calls.Has("HideBannerAd"));
    v.finger.Tap(v.Play());
    v.h.Step(2);  // the release is seen: the hand-over starts now
    // Stops the test if no play was logged, since the times below would have no starting point.
    ASSERT_EQ(v.h.CountLogged("PlayButtonMethod"), 1);
    v.h.Advance(0.66f);
    EXPECT_FALSE(v.TabShown(0));
    EXPECT_FALSE(v.Find("SelectionCanvas/Glass/BottomBar")->ActiveSelf());
    v.h.Advance(0.08f);
    EXPECT_TRUE(v.TabShown(0));
    EXPECT_TRUE(v.Find("SelectionCanvas/Glass/BottomBar")->ActiveSelf());
    EXPECT_TRUE(HomeSelectionToggleController::instance()->GetInitSelectionScreen());
    EXPECT_TRUE(v.calls.Has("SetDoReceiveCall true"));
    EXPECT_TRUE(v.Home()->ActiveSelf());  // still fading
    v.h.Advance(0.22f);
    EXPECT_TRUE(v.Home()->ActiveSelf());
    // The flag follows the end of the fade, not the moment the tab appears, so for a while both
    // screens are active and the flag still says home.
    EXPECT_TRUE(GameConstants::isShowHomeScreen);
    v.h.Advance(0.1f);
    EXPECT_FALSE(v.Home()->ActiveSelf());
    EXPECT_FALSE(GameConstants::isShowHomeScreen);
    EXPECT_NEAR(phone->GetTransform()->LocalScale().x, 2.f, 1e-3);
    EXPECT_TRUE(v.calls.Has("ShowBannerAd"));
}

TEST(HomeScreen, ASceneOpenedAfterAnActivityShowsTheGridOnTheSecondTabAndMayAskForARating) {
    for (bool home : {true, false}) {
        Harness h;
        h.DataDir();
        h.BootFramework();
        ShellCalls calls;
        // These statics are set after the framework boots and before the switch, because the scene
        // picks its first screen from them as it opens.
        GameConstants::isShowHomeScreen = home;
        SelectionScreenHandler::LoadingFromGameScreen = true;
        SelectionScreenHandler::_rateUsCounter = 2;  // the next chance is a prompt
        // Back from an activity: the switch waits for the selection scene to reveal itself.
        ShellServices::SwitchSceneAndWait(GameScenes::SelectionScene);
        h.RunUntil([] { return !ShellServices::IsSwitching(); }, 5);
        h.Advance(1);  // the curtain opens
        Scene* scene = SceneManager::ActiveScene();
        // Home is the opposite of the tab bar and the games tab. The timer reset and the rating
        // prompt go with the grid, so the same counter value must lead to no prompt when home is
        // shown.
        EXPECT_EQ(scene->FindPath("HomeCanvas")->ActiveSelf(), home);
        EXPECT_EQ(scene->FindPath("SelectionCanvas/Glass/BottomBar")->ActiveSelf(), !home);
        EXPECT_EQ(scene->FindPath("SelectionCanvas/Glass/Screens/GamesScreen")->ActiveSelf(), !home);
        EXPECT_EQ(calls.Has("ResetIncomingCallTimer"), !home);
        EXPECT_EQ(calls.Has("OpenNativeRateUs"), !home) << (home ? "home" : "grid");
    }
}

TEST(HomeScene, ItsPlayButtonOpensTheSelectionSceneOnceAndItsLinksAskTheGateFirst) {
    Harness h;
    h.DataDir();
    h.BootFramework();
    ShellCalls calls;
    std::vector<std::string> opened;
    // The recorder refers to the local vector, so it must not outlive this test.
    UrlOpener::SetRecorder([&](const std::string& url) { opened.push_back(url); });
    h.Boot(static_cast<int>(GameScenes::HomeScene));
    h.Step(3);
    VirtualFinger finger;
    Vector2 play = AutoplayFinger::ScreenOf(dynamic_cast<RectTransform*>(
        SceneManager::ActiveScene()->FindPath("HomeCanvas/Phone/Play")->GetTransform()));
    auto* links = SceneManager::ActiveScene()->FindPath("HomeCanvas")->GetComponent<MainScreenHandler>();

    // An unknown link is refused before the gate is opened; a known one opens the gate and holds
    // its address back until the gate is answered.
    links->OpenMoreAppLink(4);
    EXPECT_TRUE(h.Logged("there is no more-apps link 4"));
    EXPECT_FALSE(GameConstants::isParentalGateOpen);
    links->OpenMoreAppLink(1);
    EXPECT_TRUE(GameConstants::isParentalGateOpen);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(AnswerParentalGate(h));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("animalsounds"), std::string::npos);

    finger.Tap(play);
    h.Step(2);
    // The second tap comes after the first release has been handled, so the count of 1 shows that
    // the button ignores repeats rather than merging two taps.
    finger.Tap(play);
    h.Step(2);
    EXPECT_EQ(calls.Count("SwitchSceneAndWait 1"), 1);
    UrlOpener::SetRecorder(nullptr);
}

TEST(ChangableBG, ShowsOneOfItsPicturesDrawnAnewOnEveryShowing) {
    Harness h;
    std::vector<std::shared_ptr<Sprite>> pictures = {Sprite::Load("art/shell/home_bg.png"),
                                                     Sprite::Load("art/shell/home_bg_sunny.png")};
    SceneObject* o = SceneObject::CreateWith<RectTransform>("Background");
    // Kept off while the picture list and the target are filled in, so the first showing already
    // finds both.
    o->SetActive(false);
    auto* image = o->AddComponent<UIImage>();
    auto* bg = o->AddComponent<ChangableBG>();
    bg->allSpritesArray = pictures;
    bg->targetImage = image;
    // Predicts the choices by drawing from the same seed first. This holds only while each showing
    // takes exactly one number from Range(0, 2), whose upper end is left out, and nothing else
    // draws in between; an extra draw in the component would shift the later expectations.
    Random::InitState(7);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(Random::Range(0, 2));
    Random::InitState(7);
    for (int i = 0; i < 8; ++i) {
        o->SetActive(true);
        EXPECT_EQ(image->sprite, pictures[static_cast<size_t>(drawn[static_cast<size_t>(i)])]) << i;
        // Hiding the object makes the next SetActive(true) a new showing, which is what triggers
        // the next draw.
        o->SetActive(false);
    }
}
