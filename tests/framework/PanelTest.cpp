/*
 * Runs the shared canvas, the loading overlay and the touch blocker inside the full app and checks
 * what a player would see and could press. A test starts a slide or a cover, then either advances
 * a little to look inside it or settles to look at its end. Touch blocking runs through them all:
 * slides and overlays hold a claim while they play, and tests take claims of their own through the
 * facade to see that one owner's release leaves another's block standing.
 */
#include <gtest/gtest.h>

#include "framework/CommonCanvasHandler.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/PluginManager.h"
#include "framework/SceneTransitionEventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "support/FrameworkApp.h"

namespace {
// Gives the anchored y, where 0 is the panel's place on the canvas. The path must name an object
// that has a RectTransform.
float PanelY(FrameworkApp& app, const char* path) {
    return dynamic_cast<RectTransform*>(app.Find(path)->GetTransform())->AnchoredPosition().y;
}
float BackgroundAlpha(FrameworkApp& app) {
    return app.Get<UIImage>(Panels::Background)->color.a;
}
}  // namespace

TEST(CommonCanvas, AShownPanelSlidesDownPastItsPlaceAndBackOverADarkeningBackground) {
    FrameworkApp app;
    app.RevealFirstScene();
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    SceneObject* panel = app.Find(Panels::PopUp);
    EXPECT_FLOAT_EQ(PanelY(app, Panels::PopUp), -1500);  // the resting state the handler put it in
    EXPECT_FLOAT_EQ(app.Get<UIImage>(Panels::PopUp)->color.a, 0);

    // Show moves the panel from its rest at -1500 up to 1500 within the call itself, so it comes
    // in from above. Hide later carries it on downwards, back to -1500.
    canvas->SetVisibility(PanelVisibility::Show, panel);
    EXPECT_TRUE(app.IsBlocked());
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(app, Panels::PopUp), 1500);
    float lowest = 1500;
    // These 29 steps must all fall inside the slide and the 2 after the loop must carry past its
    // end. At 60 frames a second that is 0.483 s and 0.517 s, either side of half a second.
    for (int i = 0; i < 29; ++i) {
        app.h.Step();
        lowest = std::min(lowest, PanelY(app, Panels::PopUp));
        EXPECT_TRUE(app.IsBlocked());
    }
    EXPECT_LT(lowest, -1);  // OutBack overshoots below its place before it settles
    app.h.Step(2);
    EXPECT_FLOAT_EQ(PanelY(app, Panels::PopUp), 0);
    EXPECT_NEAR(BackgroundAlpha(app), 0.75f, 1e-4);
    EXPECT_FALSE(app.IsBlocked());

    canvas->SetVisibility(PanelVisibility::Hide, panel);
    app.h.Advance(0.55f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(app.Find(Panels::Background)->ActiveSelf());
    EXPECT_FLOAT_EQ(PanelY(app, Panels::PopUp), -1500);
    EXPECT_FALSE(app.IsBlocked());
}

TEST(CommonCanvas, APanelAlreadyThereIsLeftAloneTouchesIncluded) {
    FrameworkApp app;
    app.RevealFirstScene();
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    SceneObject* panel = app.Find(Panels::Settings);
    // Hiding a hidden panel: no flash of it, no dimming, no block.
    canvas->SetVisibility(PanelVisibility::Hide, panel);
    EXPECT_FALSE(app.IsBlocked());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(app.Find(Panels::Background)->ActiveSelf());
    // Nor does it cut short another panel's slide, or lift the block that slide holds.
    canvas->SetVisibility(PanelVisibility::Show, app.Find(Panels::PopUp));
    // A tenth of a second leaves the pop-up in mid-slide, so the next two calls meet a running
    // animation. Hiding a panel that is already hidden and showing one already on its way must
    // both leave it running.
    app.h.Advance(0.1f);
    canvas->SetVisibility(PanelVisibility::Hide, panel);
    EXPECT_TRUE(canvas->IsAnimating());
    EXPECT_TRUE(app.IsBlocked());
    canvas->SetVisibility(PanelVisibility::Show, app.Find(Panels::PopUp));  // already on its way
    EXPECT_TRUE(canvas->IsAnimating());
    app.Settle();
    canvas->SetVisibility(PanelVisibility::Hide, app.Find(Panels::PopUp));
    app.Settle();

    canvas->SetVisibility(PanelVisibility::Show, panel);
    app.Settle();
    app.pm()->BlockTouch(true);  // someone else's block stays as it was
    canvas->SetVisibility(PanelVisibility::Show, panel);
    EXPECT_FALSE(canvas->IsAnimating());
    EXPECT_FLOAT_EQ(PanelY(app, Panels::Settings), 0);
    // A second is longer than a slide. Had the repeated show started one, it would be over by now
    // and any block it lifted would be missed here.
    app.h.Advance(1);
    EXPECT_TRUE(app.IsBlocked());
    app.pm()->BlockTouch(false);
    // A block taken before an animation outlasts it: the panel lifts only its own claim.
    app.pm()->BlockTouch(true);
    canvas->SetVisibility(PanelVisibility::Hide, panel);
    app.h.Advance(0.6f);
    EXPECT_TRUE(app.IsBlocked());
    app.pm()->BlockTouch(false);
    EXPECT_FALSE(app.IsBlocked());
}

TEST(CommonCanvas, APanelOverAnotherKeepsTheBackgroundDimmedBehindTheTopOne) {
    FrameworkApp app;
    app.RevealFirstScene();
    CommonCanvasHandler* canvas = CommonCanvasHandler::Instance();
    SceneObject* settings = app.Find(Panels::Settings);
    SceneObject* gate = app.Find(Panels::Gate);
    SceneObject* background = app.Find(Panels::Background);
    canvas->SetVisibility(PanelVisibility::Show, settings);
    app.Settle();
    // The gate opens while Settings is still up, so the background is already dark and has to stay
    // at 0.75 from the first moment, not fade in from clear.
    canvas->SetVisibility(PanelVisibility::Show, gate);
    EXPECT_NEAR(BackgroundAlpha(app), 0.75f, 1e-4);  // no flicker to clear and back
    // One background serves all panels and is moved among the siblings to sit directly under the
    // top one, which dims Settings along with the scene. When the gate goes, it must drop back to
    // just under Settings and stay on until that panel is hidden too.
    EXPECT_EQ(background->SiblingIndex() + 1, gate->SiblingIndex());
    app.Settle();
    canvas->SetVisibility(PanelVisibility::Hide, gate);
    app.Settle();
    EXPECT_TRUE(background->ActiveSelf());
    EXPECT_NEAR(BackgroundAlpha(app), 0.75f, 1e-4);
    EXPECT_EQ(background->SiblingIndex() + 1, settings->SiblingIndex());
    EXPECT_TRUE(app.IsShown(Panels::Settings));
    canvas->SetVisibility(PanelVisibility::Hide, settings);
    app.Settle();
    EXPECT_FALSE(background->ActiveSelf());
}

TEST(LoadingOverlay, EveryTransitionTypeCoversWithTheSameOverlayAndStopCallsBackWhenUncovered) {
    for (LoadingTransitionType type :
         {LoadingTransitionType::DefaultTransition, LoadingTransitionType::FadeTransition,
          LoadingTransitionType::CustomTransition1}) {
        // A fresh app for each type, so that no overlay state or touch claim carries over from the
        // turn before.
        FrameworkApp app;
        app.RevealFirstScene();
        Animator* overlay = app.Get<Animator>("TransitionCanvas/LoadingOverlay");
        app.pm()->ShowLoadingTransition(type);
        EXPECT_TRUE(app.IsBlocked());
        EXPECT_TRUE(app.Find("TransitionCanvas/LoadingOverlay")->ActiveSelf());
        app.h.Step();
        EXPECT_TRUE(overlay->IsInState("Close"));
        EXPECT_FALSE(SceneTransitionEventHandler::IsLoadAnimationComplete());

        int calls = 0;
        // A stop that comes during the close is kept until the close is over. From this call the
        // overlay is still closing at 0.35 s, revealing at 0.45 s, and the callback falls between
        // 0.9 s and 1.0 s, once the reveal has ended too.
        app.pm()->StopLoadingTransition([&] { ++calls; });  // before the close has finished
        app.h.Advance(0.35f);
        EXPECT_TRUE(overlay->IsInState("Close"));
        app.h.Advance(0.1f);
        EXPECT_TRUE(overlay->IsInState("Reveal"));
        app.h.Advance(0.45f);
        EXPECT_EQ(calls, 0);
        app.h.Advance(0.1f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(app.IsBlocked());
        EXPECT_FALSE(app.Find("TransitionCanvas/LoadingOverlay/Cover")->ActiveSelf());
    }
}

TEST(LoadingOverlay, StopWithoutAnEarlierStartStillUncoversAndCallsBack) {
    FrameworkApp app;
    app.RevealFirstScene();
    int calls = 0;
    LoadingSceneHandler::Instance()->StopLoading([&] { ++calls; });
    // With no close to wait for, only the reveal plays, so 0.6 s is enough here where the test
    // above needs about a second.
    app.h.Advance(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(app.IsBlocked());
}

TEST(TouchBlocker, WhileOnNoTouchReachesAButtonOrCodeThatPollsTouches) {
    FrameworkApp app;
    app.RevealFirstScene();
    int clicks = 0;
    app.pm()->ShowPopUpWithSingleButton("T", "m", "OK", [&] { ++clicks; });
    // Lets the pop-up's own slide finish and give up its claim, so that the block tested below is
    // the facade's alone.
    app.Settle();
    app.pm()->BlockTouch(true);
    // IsTouchEnabled reports on the blocker: true while it is on, false once it is released.
    EXPECT_TRUE(app.pm()->IsTouchEnabled());
    EXPECT_TRUE(app.Find("BlockerCanvas/TouchBlocker")->ActiveSelf());
    Vector2 ok = app.ScreenCentre("CommonCanvas/PopUp/Box/Buttons/Positive");
    // Down and up are sent separately so that the polled touch count can be read while the finger
    // is still on the button.
    app.finger.Down(ok);
    app.h.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    app.finger.Up(ok);
    app.h.Step(2);
    EXPECT_EQ(clicks, 0);
    app.pm()->BlockTouch(false);
    EXPECT_FALSE(app.pm()->IsTouchEnabled());
    // The same button answers now, which shows that the missing click came from the blocker and
    // not from a wrong position.
    app.Tap("CommonCanvas/PopUp/Box/Buttons/Positive");
    EXPECT_EQ(clicks, 1);
}
