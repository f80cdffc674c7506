/*
 * Runs the colouring activities inside the whole app, from the scene switch to finished pictures.
 * The category is chosen first, the scene switch then brings up its activity, and the tests step
 * frames until the activity's picture reports ready. After Done there is a stretch with no current
 * picture, so the helpers and loops check for null before touching it. Tests that finish pictures
 * wait for the picture writer to go idle before the app goes out of scope.
 */
#include <gtest/gtest.h>

#include "autoplay/Autoplayer.h"
#include "coloring/aids/ColoringHandHint.h"
#include "coloring/game/ColoringGameManager.h"
#include "coloring/game/ColoringPictureSequence.h"
#include "coloring/multipart/ColoringMultipleSprites.h"
#include "coloring/multipart/PictureWriter.h"
#include "framework/GameScenes.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/selection/CategoryManager.h"
#include "shell/tutorials/FingerTapScript.h"
#include "support/FrameworkApp.h"
#include "support/Harness.h"

namespace {
// The colouring activity in the game scene as the selection screen opens it.
struct ColouringVisit {
    FrameworkApp app;
    bool revealed = false;
    ColoringGameManager* game = nullptr;

    ColouringVisit() {
        CategoryManager::SelectedCategory = "Colouring";
        GameScreenHandler::OnSceneReveal.AddListener([this] { revealed = true; });
        ShellServices::SwitchSceneAndWait(GameScenes::GameScene);
        // From the frame the activity exists, before its first picture has come.
        EXPECT_TRUE(app.h.RunUntil([this] { return Activity() != nullptr; }, 10));
        game = Activity();
    }
    static ColoringGameManager* Activity() {
        SceneObject* root =
            GameScreenHandler::Instance() ? GameScreenHandler::Instance()->Activity() : nullptr;
        return root ? root->GetComponent<ColoringGameManager>() : nullptr;
    }
    // Tests the picture first, because it is null between pictures; `game` itself must not be null
    // here.
    bool PictureReady() {
        return game->CurrentPicture() && game->CurrentPicture()->Loaded() && game->CanClickOnDone();
    }
    Button* PaletteButton(int i) const {
        return game->_colorPalette->GetChild(i)->Owner()->GetComponent<Button>();
    }
    Color PaletteColour(int i) const {
        return game->_colorPalette->GetChild(i)->Owner()->GetComponent<UIImage>()->color;
    }
};
}  // namespace

TEST(ColoringActivity, DoneBeforeAPictureExistsAndDoneTwiceEachCompleteAtMostOnce) {
    ColouringVisit v;
    ASSERT_TRUE(v.game);
    int pressedEarly = 0;
    // Presses Done in each frame until the first picture object appears, for at most 600 frames;
    // the count proves below that at least one press came early.
    for (int frame = 0; frame < 600 && !v.game->CurrentSceneObject(); ++frame, ++pressedEarly) {
        v.game->OnClick_DoneButton();  // nothing on show yet
        v.app.h.Step();
    }
    EXPECT_GT(pressedEarly, 0);
    ASSERT_TRUE(v.app.h.RunUntil([&] { return v.PictureReady(); }, 10));
    EXPECT_EQ(v.game->PicturesCompleted(), 0);
    EXPECT_EQ(v.app.h.CountLogged("DoneClicked"), 0);
    const int first = v.game->ChosenGameIndex();

    v.game->OnClick_DoneButton();
    v.game->OnClick_DoneButton();
    v.app.h.Step(3);
    v.game->OnClick_DoneButton();
    EXPECT_EQ(v.app.h.CountLogged("DoneClicked"), 1);
    // The first picture's late "Done may be pressed" can come during its own completion; the
    // completion still runs once.
    Ref<SceneObject> old = v.game->CurrentSceneObject();
    // `old` turns false once the finished picture is gone; without that test the wait could be met
    // by the old picture instead of the next one.
    ASSERT_TRUE(v.app.h.RunUntil([&] { return !old && v.PictureReady(); }, 10));
    EXPECT_EQ(v.app.h.CountLogged("DoneClicked"), 1);
    EXPECT_EQ(v.game->PicturesCompleted(), 1);
    EXPECT_NE(v.game->ChosenGameIndex(), first);
    PictureWriter::WaitIdle();
}

TEST(ColoringActivity, PaletteTapsWhileThePictureIsReplacedAreSafeAndTheNextPictureStartsWithTheFirstPaint) {
    ColouringVisit v;
    ASSERT_TRUE(v.game);
    ASSERT_TRUE(v.app.h.RunUntil([&] { return v.PictureReady(); }, 10));
    v.PaletteButton(3)->Press();
    EXPECT_TRUE(v.game->CurrentPicture()->CurrentBrushData.BrushColor == v.PaletteColour(3));
    v.game->SelectEraser();
    EXPECT_TRUE(v.game->CurrentPicture()->CurrentBrushData.BrushColor == Color::White());
    EXPECT_TRUE(v.game->SelectedColor() == v.PaletteColour(3)) << "the eraser keeps the chosen paint";

    v.game->OnClick_DoneButton();
    // Through the whole replacement, taps land on whatever is there (or on nothing).
    bool sawNoPicture = false;
    // Ends only after a frame without a picture and then a ready one, so the old picture's
    // readiness cannot end it early. Taps cycle through the first five paints: frame 7 presses
    // button 2.
    for (int frame = 0; frame < 240 && !(sawNoPicture && v.PictureReady()); ++frame) {
        v.PaletteButton(frame % 5)->Press();
        sawNoPicture |= v.game->CurrentPicture() == nullptr;
        v.app.h.Step();
    }
    EXPECT_TRUE(sawNoPicture);
    ASSERT_TRUE(v.app.h.RunUntil([&] { return v.PictureReady(); }, 10));
    v.app.h.Step();
    // A new picture starts with paint 0, but a tap from the loop may already have hit it; then the
    // brush has to match the paint last selected.
    EXPECT_TRUE(v.game->CurrentPicture()->CurrentBrushData.BrushColor == v.PaletteColour(0) ||
                v.game->SelectedColor() == v.game->CurrentPicture()->CurrentBrushData.BrushColor);
    PictureWriter::WaitIdle();
}

TEST(ColoringActivity, InEveryPictureSequenceTheHandPointsAtThePictureWhenNobodyTouches) {
    for (const char* name : {"SplashColouring", "ColourByNumber", "TapColouring"}) {
        FrameworkApp app;
        CategoryManager::SelectedCategory = name;
        ShellServices::SwitchSceneAndWait(GameScenes::GameScene);
        // Set again by the lambda at each poll, so it is usable only once the wait has succeeded.
        ColoringPictureSequence* sequence = nullptr;
        ASSERT_TRUE(app.h.RunUntil(
            [&] {
                SceneObject* root =
                    GameScreenHandler::Instance() ? GameScreenHandler::Instance()->Activity() : nullptr;
                sequence = root ? root->GetComponent<ColoringPictureSequence>() : nullptr;
                return sequence && sequence->PictureReady();
            },
            10))
            << name;
        auto* hint = sequence->GetComponent<ColoringHandHint>();
        ASSERT_TRUE(hint) << name;
        // The limit follows the hint's own idle time plus one second; no input is sent meanwhile.
        EXPECT_TRUE(app.h.RunUntil([&] { return hint->Showing(); }, hint->idleSeconds + 1)) << name;
        EXPECT_TRUE(hint->hand->Owner()->ActiveSelf()) << name;
    }
}

TEST(ColoringActivity, EachColouringActivityPlaysFromTheSplashToItsCelebrationAndBack) {
    // Each category comes with a log text that must appear, so a run that reports success without
    // playing that far still fails.
    const std::pair<const char*, const char*> activities[] = {
        {"Colouring", "ColoringAutoplay: picture done and the next one is ready"},
        {"SplashColouring", "SplashColoringAutoplay: tapped shape 6"},
        {"ColourByNumber", "ColorByNumberAutoplay: picture 6 tapped through"},
        {"TapColouring", "on picture 3"}};
    for (auto [name, played] : activities) {
        Harness h;
        h.DataDir();
        h.Boot(0);
        Autoplayer* player = Autoplayer::Begin(name, 280);
        // Keeps the program running at the end, as the result is read afterwards and further
        // activities follow.
        player->quitWhenDone = false;
        ASSERT_TRUE(h.RunUntil([&] { return player->Finished(); }, 300)) << name << ": " << player->Step();
        EXPECT_TRUE(player->Succeeded()) << name << ": " << player->Step();
        EXPECT_TRUE(h.Logged(played)) << name;
        // Comparing with an empty list makes a failure print the errors themselves.
        EXPECT_EQ(h.Errors(), std::vector<std::string>{}) << name;
        PictureWriter::WaitIdle();
    }
}
