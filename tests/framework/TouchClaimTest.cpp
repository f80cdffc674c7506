#include <gtest/gtest.h>

#include "framework/CommonCanvasHandler.h"
#include "framework/LoadingSceneHandler.h"
#include "framework/ParentalGateHandler.h"
#include "framework/PluginManager.h"
#include "framework/TouchBlockHandler.h"
#include "platform/core/ClassDB.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/FrameworkApp.h"

// Something in a scene that holds touches off for a while.
class ClaimHolder : public Component {
public:
    static void Reflect(ClassBuilder<ClaimHolder>&) {}
};
[[maybe_unused]] const bool kClaimHolderType = ClassDB::Define<ClaimHolder>("ClaimHolder");

namespace {
using Holder = ClaimHolder;

TouchBlockHandler* Blocker(FrameworkApp& app) {
    return app.pm()->_touchBlockHandler.Get();
}
Holder* MakeHolder(const std::string& name) {
    return SceneObject::Create(name)->AddComponent<Holder>();
}
}  // namespace

// Touches are held off while anyone holds a claim; each owner lifts only its own, and a claim
// goes with its owner, also when the owner's scene goes.
TEST(TouchClaims, OnlyTheOwnerOrItsEndLiftsAClaim) {
    FrameworkApp app;
    app.RevealFirstScene();
    TouchBlockHandler* blocker = Blocker(app);
    Holder* entrance = MakeHolder("Entrance");
    Holder* dialog = MakeHolder("Dialog");
    blocker->Claim(entrance, TouchClaimKind::Entrance);
    blocker->Claim(dialog, TouchClaimKind::Dialog);
    blocker->Claim(dialog, TouchClaimKind::Dialog);  // one claim per owner, not a count
    EXPECT_EQ(blocker->ClaimNames().size(), 2u);
    app.pm()->BlockTouch(false);  // the facade has nothing to lift
    blocker->Release(dialog);
    EXPECT_TRUE(app.IsBlocked());
    Destroy(entrance->Owner());
    app.h.Step(2);
    EXPECT_FALSE(app.IsBlocked());

    // A persistent owner's claim taken for a screen ends with that screen.
    SceneManager::RegisterBuilder(90, "Next", [] { SceneObject::Create("next"); });
    app.pm()->BlockTouch(true);
    SceneManager::LoadScene(90);
    app.h.Step();
    EXPECT_FALSE(app.IsBlocked());
}

// The one-finger road into the old freeze: the gate's close starts its slide, someone else's
// release comes in the middle, keys of the still visible gate are pressed and a hide is asked
// again. Nothing answers, and the slide's end leaves touches free.
TEST(TouchClaims, AClosingGateTakesNoKeysAndLeavesTouchesFree) {
    FrameworkApp app;
    app.RevealFirstScene();
    ParentalGateHandler* gate = app.pm()->_parentalGateHandler.Get();
    int runs = 0;
    app.pm()->ShowParentalGate([&] { ++runs; });
    app.Settle();
    app.EnterYear(19);  // "0019": wrong, the gate stays, the keys wait 2 s
    app.h.Advance(2.1f);
    app.Tap("CommonCanvas/ParentalGate/Box/Keys/Key1");
    app.Tap("CommonCanvas/ParentalGate/Box/Keys/Key9");
    gate->HideParentalGate();
    app.h.Advance(0.1f);
    app.pm()->BlockTouch(false);
    for (int digit : {9, 0}) gate->OnButtonClicked(digit);
    CommonCanvasHandler::Instance()->SetVisibility(PanelVisibility::Hide, gate->parentalGate.Get());
    EXPECT_EQ(gate->EnteredText(), "19--");
    EXPECT_TRUE(app.IsBlocked());  // the slide's own claim
    ASSERT_TRUE(app.Settle());
    EXPECT_FALSE(app.Find(Panels::Gate)->ActiveSelf());
    app.h.Advance(1);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(app.IsBlocked());
}

// A claim held with nothing moving is a stuck screen: after 5 s the watchdog lifts it, says so
// as an error, and the owner opens what it covered. While a panel slides, the clock waits.
TEST(TouchClaims, TheWatchdogLiftsAClaimHeldFiveSecondsWithNothingMoving) {
    FrameworkApp app;
    app.RevealFirstScene();
    app.pm()->BlockTouch(true);
    app.h.Advance(TouchBlockHandler::WatchdogSeconds - 0.2f);
    EXPECT_TRUE(app.IsBlocked());
    EXPECT_FALSE(app.h.Logged("held touches off"));
    app.h.Advance(0.4f);
    EXPECT_FALSE(app.IsBlocked());
    EXPECT_TRUE(
        app.h.Logged("touch blocker: the facade (TouchBlockHandler on 'PluginManager') held touches off"));

    // The in-scene overlay started and never stopped: the cover goes with the claim.
    app.h.ClearLogs();
    app.pm()->ShowLoadingTransition(LoadingTransitionType::DefaultTransition);
    app.h.Advance(TouchBlockHandler::WatchdogSeconds + 0.2f);
    EXPECT_FALSE(app.IsBlocked());
    EXPECT_FALSE(app.Find("TransitionCanvas/LoadingOverlay")->ActiveSelf());
    EXPECT_TRUE(app.h.Logged("the overlay (LoadingSceneHandler"));
}

// A scene switch ends the covers of the scene it leaves, and the next scene opens uncovered
// unless it asks for a cover itself; a scene index that names no scene is refused, uncovered.
TEST(TouchClaims, ASwitchEndsTheLeftScenesOverlayAndRefusesAnUnknownScene) {
    FrameworkApp app;
    SceneManager::RegisterBuilder(90, "Plain", [] { SceneObject::Create("plain"); });
    SceneManager::RegisterBuilder(91, "Covering", [] {
        // The new scene's own cover, asked for while it is built.
        if (LoadingSceneHandler* l = LoadingSceneHandler::Instance())
            l->StartLoading(LoadingTransitionType::DefaultTransition);
    });
    SceneManager::LoadScene(90);
    app.RevealFirstScene();
    SceneHandler* scenes = app.pm()->_sceneHandler.Get();

    scenes->SwitchScene(6);
    EXPECT_TRUE(app.h.Logged("there is no scene with index 6"));
    EXPECT_FALSE(scenes->IsBusy());
    EXPECT_FALSE(app.IsBlocked());
    app.h.ClearLogs();

    for (int next : {90, 91}) {
        scenes->SwitchScene(next);
        app.h.Advance(0.3f);
        // The scene being left covers itself (a mini-game swap) just before it goes.
        app.pm()->ShowLoadingTransition(LoadingTransitionType::DefaultTransition);
        app.h.Advance(2);
        EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), next);
        EXPECT_EQ(app.Find("TransitionCanvas/LoadingOverlay")->ActiveSelf(), next == 91) << next;
        EXPECT_EQ(app.IsBlocked(), next == 91) << next;
        if (next == 91) LoadingSceneHandler::Instance()->StopLoading(nullptr);
        ASSERT_TRUE(app.Settle()) << next;
    }
}
