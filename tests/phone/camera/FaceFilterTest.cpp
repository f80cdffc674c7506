#include <gtest/gtest.h>

#include "CameraScreenFixture.h"
#include "phone/camera/FaceSwapScript.h"
#include "platform/render/Sprite.h"
#include "support/ShellSupport.h"

namespace {
const FaceBox kMiddle{220, 140, 200, 200, 0};

std::string Decorations(ARFace* face) {
    std::string names;
    for (const auto& c : face->Owner()->Children())
        if (!c->IsDestroyRequested()) names += (names.empty() ? "" : ",") + c->Name();
    return names;
}
}  // namespace

TEST(FaceFilter, WithoutAFaceAFilterOnlyMovesTheHighlight) {
    CameraScreenFixture f("");
    ASSERT_TRUE(f.screen);
    EXPECT_FALSE(f.faces->IsCameraRunning());
    EXPECT_TRUE(f.Find("Stage/NoCamera")->ActiveSelf());  // the friendly picture, not an error
    SceneObject* crown = f.Find("Stage/Drawer/Grid/FilterCrown/Selected");
    SceneObject* cat = f.Find("Stage/Drawer/Grid/FilterCat/Selected");
    f.filters->SetCurrentHighlighetedObj(crown);
    f.filters->SwapFace(0);
    f.filters->SetCurrentHighlighetedObj(cat);
    f.filters->SwapFace(2);
    EXPECT_FALSE(crown->ActiveSelf());
    EXPECT_TRUE(cat->ActiveSelf());
    EXPECT_FALSE(f.filters->isFilterApplied);
    f.filters->SwapFace(42);  // a content slip is logged, never indexed
    EXPECT_TRUE(f.h.Logged("no filter 42"));
}

TEST(FaceFilter, AFilterDecoratesTheFaceAndAnotherReplacesIt) {
    CameraScreenFixture f("");
    f.Show({kMiddle});
    ARFace* face = f.Face();
    ASSERT_TRUE(face);
    f.filters->SwapFace(1);
    f.h.Step();
    EXPECT_EQ(Decorations(face), "SetBunny");
    EXPECT_EQ(face->Material(), f.filters->faceMaterialsList[1]);
    EXPECT_TRUE(f.h.Logged("Instantiated"));
    f.filters->SwapFace(3);
    f.h.Step();
    EXPECT_EQ(Decorations(face), "SetParty");
    EXPECT_EQ(face->Material(), f.filters->faceMaterialsList[3]);
    EXPECT_TRUE(f.filters->isFilterApplied);
}

TEST(FaceFilter, TheFaceFollowsThePictureMirroredScaledAndTurned) {
    CameraScreenFixture f("");
    // Left in the picture is right on the screen (a mirror); the object is 100 units wide, so
    // its scale is the face's width on screen over 100.
    f.Show({{40, 140, 160, 160, 12}});
    ARFace* face = f.Face();
    ASSERT_TRUE(face);
    auto* rt = dynamic_cast<RectTransform*>(face->GetTransform());
    auto* stage = dynamic_cast<RectTransform*>(f.Find("Stage/Feed")->GetTransform());
    const float s = std::max(stage->Size().x / 640, stage->Size().y / 480);
    EXPECT_NEAR(rt->AnchoredPosition().x, (320 - 120) * s, 0.5f);
    EXPECT_NEAR(rt->AnchoredPosition().y, (240 - 220) * s, 0.5f);
    EXPECT_NEAR(rt->LocalScale().x, 160 * s / 100, 1e-3f);
    EXPECT_NEAR(rt->LocalEulerAngles().z, 12, 0.1f);
    // It moves with the next pictures (smoothed, so it gets there over a few).
    for (int i = 0; i < 30; ++i) f.Show({{440, 140, 160, 160, 0}});
    EXPECT_NEAR(rt->AnchoredPosition().x, (320 - 520) * s, 1.f);
    EXPECT_EQ(f.Face(), face);
}

TEST(FaceFilter, AFaceFoundAgainGetsTheLastFilterBack) {
    CameraScreenFixture f("");
    f.Show({kMiddle});
    f.filters->SwapFace(4);
    f.h.Step();
    ARFace* first = f.Face();
    const uint64_t firstId = first->faceId;
    // Gone long enough to be forgotten, then back: a new face object, decorated again.
    for (int i = 0; i < 90; ++i) f.Show({});
    EXPECT_FALSE(f.Face());
    f.h.ClearLogs();
    f.Show({kMiddle});
    ARFace* again = f.Face();
    ASSERT_TRUE(again);
    EXPECT_NE(again->faceId, firstId);
    f.h.Step();
    EXPECT_EQ(Decorations(again), "SetCool");
    EXPECT_EQ(again->Material(), f.filters->faceMaterialsList[4]);
    EXPECT_TRUE(f.h.Logged("Last Assignation Done"));
    EXPECT_TRUE(f.h.Logged("Instantiated Again"));
}

TEST(FaceFilter, AFaceBeforeAnyFilterStaysPlain) {
    CameraScreenFixture f("");
    f.Show({kMiddle});
    for (int i = 0; i < 5; ++i) f.Show({kMiddle});
    EXPECT_EQ(Decorations(f.Face()), "");
    EXPECT_FALSE(f.h.Logged("Last Assignation Done"));
}

TEST(FaceFilter, ALookWithoutDecorationsStaysWithoutThemWhenTheFaceReturns) {
    CameraScreenFixture f("");
    f.Show({kMiddle});
    f.filters->SwapFace(0);  // crown
    f.filters->SwapFace(8);  // stars look, no decorations
    f.h.Step();
    EXPECT_EQ(f.filters->lastSetIndex, -1);
    for (int i = 0; i < 90; ++i) f.Show({});
    for (int i = 0; i < 5; ++i) f.Show({kMiddle});
    ASSERT_TRUE(f.Face());
    EXPECT_EQ(Decorations(f.Face()), "");
    EXPECT_EQ(f.Face()->Material(), f.filters->faceMaterialsList[8]);
    EXPECT_EQ(f.h.CountLogged("Last Assignation Done"), 1);  // once for the new face, not every picture
}

TEST(FaceFilter, TheDrawerTogglesAndTheHintShowsOnTheFirstVisitOnly) {
    CameraScreenFixture f("");
    SceneObject* hint = f.Find("Stage/Drawer/Controls/Hint");
    EXPECT_TRUE(hint->ActiveSelf());
    auto* drawer = dynamic_cast<RectTransform*>(f.Find("Stage/Drawer")->GetTransform());
    for (float y : {70.f, -190.f, 70.f}) {
        f.filters->OnClickFaceFilterButton();
        f.h.Advance(0.6f);
        EXPECT_NEAR(drawer->AnchoredPosition().y, y, 0.01f);
    }
    EXPECT_FALSE(hint->ActiveSelf());
    // A second screen in the same run shows no hint.
    auto t = Template::Load("templates/phone/camera/CameraScreen.json");
    SceneObject* second = Instantiate(*t, f.screen->GetTransform()->Parent());
    f.h.Step(2);
    EXPECT_FALSE(second->FindPath("Stage/Drawer/Controls/Hint")->ActiveSelf());
}

TEST(FaceFilter, LeavingTheScreenReportsHowLongItWasShown) {
    CameraScreenFixture f("");
    AnalyticsEvents events;
    f.screen->SetActive(false);
    f.screen->SetActive(true);
    f.h.Advance(45);
    f.screen->SetActive(false);
    auto lengths = events.Named("game_length");
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_EQ(lengths[0].param, "sec_0_30");
    EXPECT_EQ(lengths[1].param, "sec_30_60");
    EXPECT_EQ(lengths[1].value, "FaceFilterGame");
}

TEST(FaceFilter, TheCyclerWrapsToTheSecondLook) {
    CameraScreenFixture f("");
    f.Show({kMiddle});
    auto* cycler = f.screen->GetComponent<FaceSwapScript>();
    cycler->faceMaterialsList.resize(3);
    for (auto& m : cycler->faceMaterialsList) m = Sprite::Load("art/camera#look_cheeks");
    std::vector<int> used;
    for (int i = 0; i < 6; ++i) {
        used.push_back(cycler->faceMaterialIndex);
        cycler->SwapFace();
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 1, 2, 1}));
    // One stand-in camera only: a flip leaves the request as it was.
    cycler->FlipCamera();
    EXPECT_EQ(f.faces->RequestedFacing(), CameraFacing::User);
}

// The whole road on the stand-in camera: the drawn face is found by the detector, decorated,
// lost when it leaves the picture and decorated again as a new face when it comes back.
TEST(FaceFilter, TheFileCameraFaceIsFoundDecoratedLostAndFoundAgain) {
    CameraScreenFixture f(kFaceVideo);
    ASSERT_TRUE(f.faces->IsCameraRunning());
    EXPECT_FALSE(f.Find("Stage/NoCamera")->ActiveSelf());
    ASSERT_TRUE(f.h.RunUntil([&] { return f.Face() != nullptr; }, 2));
    f.filters->SwapFace(0);
    f.h.Step();
    const uint64_t first = f.Face()->faceId;
    EXPECT_EQ(Decorations(f.Face()), "SetCrown");
    // The face walks right in the picture: left on the screen.
    auto* rt = dynamic_cast<RectTransform*>(f.Face()->GetTransform());
    const float x0 = rt->AnchoredPosition().x;
    f.h.Advance(1.0f);
    ASSERT_TRUE(f.Face());
    EXPECT_LT(rt->AnchoredPosition().x, x0) << x0;
    // 2-3.5 s the picture is empty: lost, then forgotten.
    ASSERT_TRUE(f.h.RunUntil([&] { return f.Face() == nullptr; }, 3));
    ASSERT_TRUE(f.h.RunUntil([&] { return f.Face() != nullptr; }, 3));
    f.h.Step(2);
    EXPECT_NE(f.Face()->faceId, first);
    EXPECT_EQ(Decorations(f.Face()), "SetCrown");
    EXPECT_TRUE(f.h.Logged("Last Assignation Done"));
}

TEST(FaceFilter, TheCameraIsReleasedWhenTheScreenIsLeft) {
    CameraScreenFixture f(kFaceVideo);
    ASSERT_TRUE(f.faces->IsCameraRunning());
    f.h.RunUntil([&] { return f.Face() != nullptr; }, 2);
    f.screen->SetActive(false);
    EXPECT_FALSE(f.faces->IsCameraRunning());
    f.h.Step();
    EXPECT_FALSE(f.Face());
    f.screen->SetActive(true);
    EXPECT_TRUE(f.faces->IsCameraRunning());
}
