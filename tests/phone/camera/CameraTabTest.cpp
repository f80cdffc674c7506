#include <gtest/gtest.h>

#include "CameraScreenFixture.h"
#include "framework/GameConstants.h"
#include "framework/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "shell/selection/SelectionScreenHandler.h"

namespace {
// The selection scene of the built content with the stand-in camera; `camera` says whether the
// start-up check found one.
// The bottom bar: home, games, calling, chat, camera.
constexpr int kCameraTab = 4;

struct SelectionVisit {
    Harness h;
    explicit SelectionVisit(bool camera) {
        h.DataDir();
        h.BootFramework();
        CameraFeed::SetSourceOverride(kFaceVideo);
        GameConstants::isArSupported = camera;
        h.Boot(static_cast<int>(GameScenes::SelectionScene));
        h.Step(3);
    }
    ~SelectionVisit() { CameraFeed::SetSourceOverride(""); }
    SceneObject* Find(const std::string& path) const { return SceneManager::ActiveScene()->FindPath(path); }
    ARFaceManager* Camera() const {
        return Find("SelectionCanvas/Glass/CameraScreen")->GetComponent<ARFaceManager>();
    }
};
}  // namespace

TEST(CameraTab, TheCameraRunsOnlyWhileItsTabIsShown) {
    SelectionVisit v(true);
    SelectionScreenHandler* s = SelectionScreenHandler::instance();
    ASSERT_TRUE(s);
    EXPECT_TRUE(v.Find("SelectionCanvas/Glass/BottomBar/CameraTab")->ActiveSelf());
    EXPECT_FALSE(v.Camera()->IsCameraRunning());  // nothing opened at the start
    s->BottomPanelCanvasVisibility(true);
    v.Find("SelectionCanvas/Glass/BottomBar/CameraTab")->GetComponent<Button>()->Press();
    v.h.Step();
    EXPECT_TRUE(v.Camera()->IsCameraRunning());
    // The tab bar gives way to the screen's own back button, which leaves the tab.
    EXPECT_FALSE(v.Find("SelectionCanvas/Glass/BottomBar")->ActiveSelf());
    SceneObject* back = v.Find("SelectionCanvas/Glass/TopBar/FeatureBack");
    ASSERT_TRUE(back->ActiveSelf());
    back->GetComponent<Button>()->Press();
    v.h.Step();
    EXPECT_FALSE(v.Camera()->IsCameraRunning());
    // The top bar's back button is every phone screen's: it leads back to the grid.
    EXPECT_TRUE(v.Find("SelectionCanvas/Glass/Screens/GamesScreen")->ActiveSelf());
    EXPECT_TRUE(v.Find("SelectionCanvas/Glass/BottomBar")->ActiveSelf());
    EXPECT_FALSE(back->ActiveSelf());
}

TEST(CameraTab, LeavingDuringAPictureBringsTheControlsBackAndNotTheBackButton) {
    SelectionVisit v(true);
    SelectionScreenHandler* s = SelectionScreenHandler::instance();
    s->BottomPanelCanvasVisibility(true);
    s->SelectOptionInBottomPanel(kCameraTab);
    v.h.Step();
    SceneObject* screen = v.Find("SelectionCanvas/Glass/CameraScreen");
    screen->GetComponent<PhotoGalleryHandler>()->SaveToGallery();
    SceneObject* back = v.Find("SelectionCanvas/Glass/TopBar/FeatureBack");
    EXPECT_FALSE(back->ActiveSelf());  // out of the picture
    s->SelectOptionInBottomPanel(0);   // before the picture is taken
    v.h.Step();
    EXPECT_FALSE(back->ActiveSelf());
    s->SelectOptionInBottomPanel(kCameraTab);
    v.h.Step();
    EXPECT_TRUE(screen->FindPath("Stage/Drawer")->ActiveSelf());
    EXPECT_TRUE(screen->FindPath("Stage/Flip")->ActiveSelf());
    EXPECT_TRUE(back->ActiveSelf());
}

TEST(CameraTab, WithoutACameraThereIsNoCameraTab) {
    SelectionVisit v(false);
    EXPECT_FALSE(v.Find("SelectionCanvas/Glass/BottomBar/CameraTab")->ActiveSelf());
    EXPECT_FALSE(v.Camera()->IsCameraRunning());
}
