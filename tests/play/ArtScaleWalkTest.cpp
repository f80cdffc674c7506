#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "PlayApp.h"
#include "framework/GameConstants.h"
#include "framework/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/selection/CategoryManager.h"
#include "support/FrameworkApp.h"

// Art is never stretched: at 9:16, 9:20 and 3:4 every picture of every screen a child sees is
// drawn at one scale in both directions. A world sprite's scale must be uniform; a UI picture
// must have its sprite's shape, unless it is nine-sliced (its corners keep their size) or keeps
// its aspect itself. Plain coloured panels have no art to stretch.
namespace {
bool Uniform(float a, float b) {
    return std::fabs(std::fabs(a) - std::fabs(b)) <= 0.02f * std::max(std::fabs(a), std::fabs(b));
}

std::string Stretched() {
    std::ostringstream out;
    for (auto& root : SceneManager::ActiveScene()->Roots()) {
        for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>()) {
            if (!r->sprite || !r->IsEnabled()) continue;
            Vector3 s = r->GetTransform()->LossyScale();
            if (!Uniform(s.x, s.y))
                out << " " << r->Owner()->Name() << " (scale " << s.x << " x " << s.y << ")";
        }
        for (UIImage* image : root->GetComponentsInChildren<UIImage>()) {
            if (!image->sprite || !image->IsEnabled() || image->preserveAspect ||
                image->type == ImageType::Sliced)
                continue;
            auto* rect = dynamic_cast<RectTransform*>(image->GetTransform());
            Rect tex = image->sprite->TextureRect();
            if (!rect || rect->Size().x <= 0 || rect->Size().y <= 0 || tex.height <= 0) continue;
            Vector3 s = rect->LossyScale();
            const float shown = rect->Size().x * std::fabs(s.x) / (rect->Size().y * std::fabs(s.y));
            if (!Uniform(shown, tex.width / tex.height))
                out << " " << image->Owner()->Name() << " (" << rect->Size().x << " x " << rect->Size().y
                    << " shows a " << tex.width << " x " << tex.height << " sprite)";
        }
    }
    return out.str();
}
}  // namespace

TEST(ArtScale, NoPictureOfAnyScreenIsStretchedAtAnyScreenShape) {
    struct Screenful {
        std::string what;
        int scene;  // -1: the splash, as the app starts
        bool homeShown;
        float seconds;
    };
    std::vector<Screenful> screens = {
        {"splash", -1, true, 0.5f},
        {"home", static_cast<int>(GameScenes::SelectionScene), true, 1},
        {"selection", static_cast<int>(GameScenes::SelectionScene), false, 3},
        {"home scene", static_cast<int>(GameScenes::HomeScene), true, 2},
        {"more apps", static_cast<int>(GameScenes::MoreAppsScene), true, 2},
    };
    // Every activity of the grid, a few seconds in.
    for (const std::string& activity : PlayApp::Activities())
        screens.push_back({activity, static_cast<int>(GameScenes::GameScene), false, 4});
    struct Size {
        int w, h;
    };
    for (Size size : {Size{720, 1280}, Size{1080, 2400}, Size{1536, 2048}}) {
        for (const Screenful& s : screens) {
            Screen::SetSize(size.w, size.h);
            FrameworkApp app(1.f / 60.f, true, s.scene < 0);
            GameConstants::isShowHomeScreen = s.homeShown;
            CategoryManager::SelectedCategory =
                s.scene == static_cast<int>(GameScenes::GameScene) ? s.what : "Maze";
            if (s.scene >= 0) ShellServices::SwitchScene(static_cast<GameScenes>(s.scene));
            app.h.Advance(s.seconds);
            EXPECT_EQ(Stretched(), "") << s.what << " at " << size.w << "x" << size.h << ": stretched art";
        }
    }
    Screen::SetSize(720, 1280);
}
