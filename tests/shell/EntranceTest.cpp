/*
 * Checks the timing of the selection grid's entrance: icons popping in, the joint wiggle, the
 * scroll to the end and back on a first launch, and the moments when touches are freed. The
 * fixture builds a bare canvas with a viewport, a content and icons, so the controller runs
 * without the real selection scene. A test marks its start with Zero(), starts a part of the
 * entrance and uses At() to stop just before and just after an expected moment. A saved preference
 * decides whether ShakeTween() plays the first-launch scroll, so tests that do not want it set
 * that key beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/GameConstants.h"
#include "framework/SoundManager.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"
#include "shell/home/HomeSelectionToggleController.h"
#include "shell/selection/VelmiSelectionScreenAnimController.h"
#include "support/Harness.h"

namespace {
// The entrance of a grid of `icons` 100x100 icons in a `contentHeight` tall content inside a
// `viewportHeight` tall viewport, with the activity sound player there to hear its sounds.
struct Entrance {
    // The default frame of one millisecond lets a test look a few milliseconds either side of an
    // icon's start; the scroll tests pass 0.01 because their margins are wider.
    explicit Entrance(int icons, float frameTime = 0.001f, float contentHeight = 3000,
                      float viewportHeight = 1000)
        : h(frameTime) {
        h.DataDir();
        h.BootFramework();
        Preferences::Shared().Reload();
        SceneObject* player = SceneObject::Create("SoundManager");
        player->AddComponent<AudioSource>()->playOnAwake = false;
        player->AddComponent<SoundManager>();
        SceneObject* canvas = SceneObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>()->UpdateRectTransform();
        viewport =
            Rect(SceneObject::CreateWith<RectTransform>("Viewport", canvas->GetTransform()), viewportHeight);
        content = Rect(SceneObject::CreateWith<RectTransform>("Content", viewport), contentHeight);
        // With anchors and pivot at the top, an anchored y of 0 shows the start of the grid and a
        // larger y shows what lies further down. A 3000 px content in a 1000 px viewport reaches
        // its end at y = 2000.
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        for (int i = 0; i < icons; ++i)
            Rect(SceneObject::CreateWith<RectTransform>("Icon" + std::to_string(i), content), 100);
        SceneObject* o = SceneObject::Create("Entrance");
        anim = o->AddComponent<VelmiSelectionScreenAnimController>();
        anim->midContentParent = content;
        anim->midViewPortParent = viewport;
        anim->iconEnterSound_Pop = AudioClips::Get("audio/shell/icons_pop.wav");
        anim->iconEnterSound_Shake = AudioClips::Get("audio/shell/icons_wiggle.wav");
    }
    static RectTransform* Rect(SceneObject* o, float height) {
        auto* r = dynamic_cast<RectTransform*>(o->GetTransform());
        r->SetSizeDelta({100, height});
        return r;
    }
    Transform* Icon(int i) const { return content->GetChild(i); }
    float Scale(int i) const { return Icon(i)->LocalScale().x; }
    // Steps until `t` seconds after the test's zero.
    void At(float t) {
        while (Time::Now() - zero < t - 1e-4f) h.Step();
    }
    // Call it before the first At(), or the times count from the clock's own zero instead of the
    // test's start.
    void Zero() { zero = Time::Now(); }

    Harness h;
    AudioRecorder sounds;
    RectTransform *viewport = nullptr, *content = nullptr;
    VelmiSelectionScreenAnimController* anim = nullptr;
    float zero = 0;
};

// Counts the plays whose clip name contains the fragment; the comparison adds 0 or 1 for a play.
int CountOf(const AudioRecorder& r, const std::string& fragment) {
    int n = 0;
    for (const AudioPlay& p : r.Plays()) n += p.clip.find(fragment) != std::string::npos;
    return n;
}
}  // namespace

TEST(SelectionEntrance, RunsOncePerRunAtTheSpeedItIsGiven) {
    Entrance e(3);
    e.anim->PerformAnim(2);
    EXPECT_FLOAT_EQ(e.anim->notificationAnimDuration, 0.4f);
    EXPECT_FLOAT_EQ(e.anim->bottomContentPanelAnimDuration, 0.2f);
    EXPECT_FLOAT_EQ(e.anim->midContentParentAnimDuration, 0.4f);
    EXPECT_FALSE(GameConstants::isFirstTimeSelScreenAnim);
    e.h.Advance(1);
    // Half size serves as a marker: a second pop-in would take the icon through 0 and on to 1 and
    // wipe it out.
    e.Icon(0)->SetLocalScale({0.5f, 0.5f, 1});
    e.anim->PerformAnim(2);
    e.h.Advance(1);
    // Applying the speed a second time would have made this 0.1.
    EXPECT_FLOAT_EQ(e.anim->bottomContentPanelAnimDuration, 0.2f);
    EXPECT_FLOAT_EQ(e.Scale(0), 0.5f);  // no second pop-in

    // A speed that would stop time or run it backwards is refused.
    for (float bad : {0.f, -1.f}) {
        e.anim->SpeedMultiplierMethod(bad);
        EXPECT_FLOAT_EQ(e.anim->bottomContentPanelAnimDuration, 0.2f) << bad;
    }
    EXPECT_TRUE(e.h.Logged("speed multiplier"));
}

TEST(SelectionEntrance, IconsPopInOneAfterAnotherThenWiggleTogether) {
    Entrance e(12);
    // Marks the first launch as done, so the wiggle at the end does not also start the scroll and
    // block touches.
    Preferences::Shared().SetInt(VelmiSelectionScreenAnimController::FirstTimeKey, 1);
    e.Zero();
    e.anim->PerformAnim(1);
    // The icons are at zero already when PerformAnim() returns, before a frame is drawn, so no
    // full-size icon flashes up.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(e.Scale(i), 0) << i;
    e.At(0.39f);
    EXPECT_EQ(CountOf(e.sounds, "icons_pop"), 0);
    e.At(0.41f);
    EXPECT_EQ(CountOf(e.sounds, "icons_pop"), 1);
    // Icon k starts at 0.4 + 0.05 k and overshoots before it settles.
    for (int k : {1, 5, 11}) {
        // Icon 11 is due at 0.95 s, so it is looked at around 0.946 s and 0.97 s: four frames
        // before, and twenty after.
        e.At(0.4f + 0.05f * k - 0.004f);
        EXPECT_EQ(e.Scale(k), 0) << k;
        e.At(0.4f + 0.05f * k + 0.02f);
        EXPECT_GT(e.Scale(k), 0) << k;
    }
    float peak = 0;
    while (Time::Now() - e.zero < 1.39f) {
        // The last icon is followed frame by frame, because its overshoot falls between any two
        // fixed checkpoints.
        e.h.Step();
        peak = std::max(peak, e.Scale(11));
    }
    EXPECT_GT(peak, 1.02f);
    EXPECT_EQ(CountOf(e.sounds, "icons_wiggle"), 0);
    EXPECT_FALSE(ShellServices::IsTouchBlocked());
    e.At(1.41f);
    EXPECT_EQ(CountOf(e.sounds, "icons_wiggle"), 1);
    float widest = 0;
    while (Time::Now() - e.zero < 2.95f) {
        e.h.Step();
        for (int i = 0; i < 12; ++i) {
            float z = e.Icon(i)->LocalEulerAngles().z;
            // Euler angles come back as 0 to 360, so a tilt of 350 is read as -10 before the
            // widest swing is taken.
            if (z > 180) z -= 360;
            widest = std::max(widest, std::fabs(z));
        }
    }
    EXPECT_GT(widest, 2.f);
    EXPECT_LE(widest, 10.01f);
    e.At(3.0f);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(e.Scale(i), 1, 1e-4) << i;
        float z = e.Icon(i)->LocalEulerAngles().z;
        EXPECT_NEAR(std::fmod(z + 360.f, 360.f), 0, 1e-3) << i;
    }
}

TEST(SelectionEntrance, FewerThanTenIconsDoNotWiggle) {
    Entrance e(9);
    e.anim->PerformAnim(1);
    // The last of nine icons starts at 0.4 + 0.05 * 8 = 0.8 s, so 2.5 s leaves ample time for a
    // wiggle to show itself if one were coming.
    e.h.Advance(2.5f);
    EXPECT_EQ(CountOf(e.sounds, "icons_pop"), 1);
    EXPECT_EQ(CountOf(e.sounds, "icons_wiggle"), 0);
    EXPECT_FALSE(e.anim->IsInvoking("ShakeTween"));
}

// The first launch ever: the grid goes to its end and back with touches blocked throughout.
TEST(SelectionEntrance, TheFirstLaunchShowsTheWholeGridOnceWithTouchesBlocked) {
    Entrance e(12, 0.01f);
    e.Zero();
    e.anim->ShakeTween();
    EXPECT_TRUE(ShellServices::IsTouchBlocked());
    // The key is written when the show starts, not when it ends, so a show cut short is not played
    // again.
    EXPECT_TRUE(Preferences::Shared().HasKey(VelmiSelectionScreenAnimController::FirstTimeKey));
    // The checkpoints bracket a rest of 0.5 s, a way down of 1.5 s, another rest of about 0.5 s
    // and a way back that is over by 4.1 s.
    e.At(0.49f);
    EXPECT_FLOAT_EQ(e.content->AnchoredPosition().y, 0);
    e.At(1.25f);  // half way down: 2000 px would take 4 s at the grid's speed, at most 1.5 s is used
    EXPECT_GT(e.content->AnchoredPosition().y, 500);
    EXPECT_LT(e.content->AnchoredPosition().y, 2000);
    e.At(2.02f);
    EXPECT_NEAR(e.content->AnchoredPosition().y, 2000, 1e-2);
    e.At(2.48f);
    EXPECT_NEAR(e.content->AnchoredPosition().y, 2000, 1e-2);
    e.At(3.9f);
    EXPECT_TRUE(ShellServices::IsTouchBlocked());
    EXPECT_GT(e.content->AnchoredPosition().y, 0);
    e.At(4.1f);
    EXPECT_NEAR(e.content->AnchoredPosition().y, 0, 1e-2);
    EXPECT_FALSE(ShellServices::IsTouchBlocked());
    EXPECT_TRUE(e.h.Logged("Scroll to the end: 2000"));

    // Later launches only free the touches.
    e.anim->ShakeTween();
    EXPECT_FALSE(ShellServices::IsTouchBlocked());
    e.h.Advance(1);
    EXPECT_NEAR(e.content->AnchoredPosition().y, 0, 1e-2);
}

// Two endings run at once here. The balloon's comes at about 1.2 s and must not free the touches
// that the scroll still needs blocked until about 4 s.
TEST(SelectionEntrance, BothEndingsOnTheFirstLaunchKeepTouchesBlockedUntilTheGridIsBack) {
    Entrance e(12, 0.01f);
    e.Zero();
    e.anim->StartBalloonMoveUpAnim();
    e.anim->ShakeTween();
    e.At(1.5f);  // the balloon's hand-over has come and gone
    EXPECT_TRUE(ShellServices::IsTouchBlocked());
    e.At(3.9f);
    EXPECT_TRUE(ShellServices::IsTouchBlocked());
    e.At(4.1f);
    EXPECT_FALSE(ShellServices::IsTouchBlocked());
}

TEST(SelectionEntrance, TheBalloonHandsOverAfterAFrameAndAWhile) {
    Entrance e(3, 0.01f);
    Preferences::Shared().SetInt(VelmiSelectionScreenAnimController::FirstTimeKey, 1);
    // Taken by hand because the test skips the entrance's start and begins at the balloon.
    ShellServices::BlockTouch(e.anim, true, TouchClaimKind::Entrance);  // as the entrance's start takes it
    e.Zero();
    e.anim->StartBalloonMoveUpAnim();
    e.At(1.19f);
    EXPECT_TRUE(ShellServices::IsTouchBlocked());
    e.At(1.25f);
    EXPECT_FALSE(ShellServices::IsTouchBlocked());
}

// The content is 500 px shorter than the viewport, and the distance used is the size of that
// difference, 500, not -500. At 500 px a second the move takes 1 s, under the 1.5 s limit, so
// after the 0.5 s rest it arrives at 1.5 s and still stands there at 1.6 s.
TEST(SelectionEntrance, AShortGridStillMovesByTheDifference) {
    Entrance e(3, 0.01f, 500, 1000);
    e.anim->ShakeTween();
    e.h.Advance(1.6f);
    EXPECT_NEAR(e.anim->endScrollVal, 500, 1e-3);
    EXPECT_NEAR(e.content->AnchoredPosition().y, 500, 1e-2);
}

TEST(SelectionEntrance, LetsTheHomeScreenGo) {
    Entrance e(1);
    SceneObject* o = SceneObject::Create("Toggle");
    auto* toggle = o->AddComponent<HomeSelectionToggleController>();
    EXPECT_FALSE(toggle->GetDIsableHomeScreen());
    // The toggle is never handed to the entrance, which has to find it by itself.
    e.anim->DisableHomeScreen();
    EXPECT_TRUE(toggle->GetDIsableHomeScreen());
}
