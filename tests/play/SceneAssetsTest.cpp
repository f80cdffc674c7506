#include <gtest/gtest.h>

#include "framework/GameConstants.h"
#include "framework/GameScenes.h"
#include "framework/PluginManager.h"
#include "framework/SceneHandler.h"
#include "platform/render/TextureCache.h"
#include "play/PlayApp.h"
#include "shell/selection/CategoryManager.h"
#include "support/Harness.h"

namespace {
constexpr int Selection = static_cast<int>(GameScenes::SelectionScene);
constexpr int Game = static_cast<int>(GameScenes::GameScene);

bool Shown(Harness& h, int scene) {
    return h.RunUntil([&] { return PlayApp::ActiveSceneIndex() == scene && !PlayApp::Covered(); }, 30);
}
}  // namespace

// A child who plays one activity after another does not carry the pictures of every activity so
// far: the ones only the activity showed go when the child is back on the grid, and come back
// when the activity is opened again.
TEST(SceneAssets, AnActivitysPicturesGoWhenTheChildLeavesItAndComeBackWithIt) {
    Harness h;
    PlayApp::Boot(h, 3);
    GameConstants::isShowHomeScreen = false;
    PlayApp::SwitchTo(Selection);
    ASSERT_TRUE(Shown(h, Selection));
    for (int visit = 0; visit < 2; ++visit) {
        CategoryManager::SelectedCategory = "Maze";
        PluginManager::Instance()->_sceneHandler->SwitchSceneAndWait(Game);
        ASSERT_TRUE(Shown(h, Game)) << visit;
        ASSERT_TRUE(h.RunUntil([] { return TextureCache::Contains("art/maze/board.png"); }, 10)) << visit;
        PlayApp::SwitchTo(Selection);
        ASSERT_TRUE(Shown(h, Selection)) << visit;
        EXPECT_FALSE(TextureCache::Contains("art/maze/board.png")) << visit;
    }
}
