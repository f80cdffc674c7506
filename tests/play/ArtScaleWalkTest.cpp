#include <gtest/gtest.h>

#include <cmath>
#include <map>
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
// its aspect itself. Plain coloured panels have no art to stretch. Squash and stretch in motion is
// not stretched art: a picture counts only if it stays out of shape for a second.
namespace {
bool Uniform(float a, float b) {
    return std::fabs(std::fabs(a) - std::fabs(b)) <= 0.02f * std::max(std::fabs(a), std::fabs(b));
}

// Each picture drawn out of shape now, by name and how.
std::map<std::string, std::string> StretchedNow() {
    std::map<std::string, std::string> out;
    for (auto& root : SceneManager::ActiveScene()->Roots()) {
        for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>()) {
            if (!r->sprite || !r->IsEnabled()) continue;
            Vector3 s = r->GetTransform()->LossyScale();
            if (!Uniform(s.x, s.y)) {
                std::ostringstream how;
                how << "scale " << s.x << " x " << s.y;
                out[r->Owner()->Name()] = how.str();
            }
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
            if (!Uniform(shown, tex.width / tex.height)) {
                std::ostringstream how;
                how << rect->Size().x << " x " << rect->Size().y << " shows a " << tex.width << " x "
                    << tex.height << " sprite";
                out[image->Owner()->Name()] = how.str();
            }
        }
    }
    return out;
}

// What stays out of shape over a second: squash and stretch in motion (a breath, a bounce)
// comes and goes, a stretched picture stays.
std::string StretchedOverASecond(Harness& h) {
    std::map<std::string, std::string> held = StretchedNow();
    for (int i = 0; i < 4 && !held.empty(); ++i) {
        h.Advance(0.27f);
        const std::map<std::string, std::string> now = StretchedNow();
        std::erase_if(held, [&](const auto& kv) { return !now.contains(kv.first); });
    }
    std::ostringstream out;
    for (const auto& [name, how] : held) out << " " << name << " (" << how << ")";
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
            EXPECT_EQ(StretchedOverASecond(app.h), "")
                << s.what << " at " << size.w << "x" << size.h << ": stretched art";
        }
    }
    Screen::SetSize(720, 1280);
}
