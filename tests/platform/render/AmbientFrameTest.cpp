#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/ClassDB.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/AmbientMotion.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
// Slow idle motion as content makes it: moves its object a little each frame and says so.
class AmbientDrifter : public Component {
public:
    Vector3 perFrame{0.5f, 0, 0};
    void LateUpdate() override {
        GetTransform()->SetPosition(GetTransform()->Position() + perFrame);
        AmbientMotion::Mark(Owner());
    }
    static void Reflect(ClassBuilder<AmbientDrifter>&) {}
};
[[maybe_unused]] const bool kAmbientDrifterType = ClassDB::Define<AmbientDrifter>("AmbientDrifter");

// A window's way of drawing, for one test: unchanged frames skipped, ambient ones at `rate`.
struct WindowPacing {
    explicit WindowPacing(float rate) {
        Renderer::SetSkipUnchangedFrames(true);
        Renderer::SetAmbientFrameRate(rate);
    }
    ~WindowPacing() {
        Renderer::SetAmbientFrameRate(0);
        Renderer::SetSkipUnchangedFrames(false);
    }
};

struct Squares {
    SpriteRenderer* still;
    SpriteRenderer* mover;
};

Squares MakeSquares() {
    RenderProbe::MakeCamera();
    Squares s;
    s.still = RenderProbe::MakeSquare("still", {-2, -1.5f, 0}, Color::White());
    s.mover = RenderProbe::MakeSquare("mover", {-1, 1.5f, 0}, Color::Hex(0xFF0000));
    s.mover->Owner()->AddComponent<AmbientDrifter>();
    return s;
}
}  // namespace

TEST(AmbientFrames, OnlyWhatAmbientMotionTouchedIsDrawnAgainAndThePictureIsWhole) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    Squares s = MakeSquares();
    WindowPacing pacing(0);  // every ambient change drawn, each one a partial redraw
    h.Step(6);               // 3 units to the right in jumps wider than its edges' margin
    const Image partial = Renderer::ReadScreenPixels();
    EXPECT_EQ(Hex(PixelAtWorld(partial, {-1, 1.5f, 0})), Hex(0x000000FF)) << "the old place is cleared";
    EXPECT_EQ(Hex(PixelAtWorld(partial, s.mover->GetTransform()->Position())), Hex(0xFF0000FF));
    EXPECT_EQ(Hex(PixelAtWorld(partial, {-2, -1.5f, 0})), Hex(0xFFFFFFFF));
    Renderer::RequestFrame();
    const Image whole = RenderProbe::RenderNow();
    EXPECT_TRUE(partial.pixels == whole.pixels) << "partial redraws add up to the full picture";
}

TEST(AmbientFrames, IdleMotionGoesAtItsOwnRateAndAnythingElseAtOnce) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    Squares s = MakeSquares();
    s.mover->Owner()->GetComponent<AmbientDrifter>()->perFrame = {0.01f, 0, 0};
    WindowPacing pacing(6);
    h.Step();

    uint64_t drawn = Renderer::FramesRendered();
    h.Step(60);  // one second of 60 frames, each moving the ambient square
    EXPECT_NEAR(static_cast<double>(Renderer::FramesRendered() - drawn), 6, 1);

    drawn = Renderer::FramesRendered();
    s.still->color = Color::Hex(0x00FF00);
    h.Step();
    EXPECT_EQ(Renderer::FramesRendered(), drawn + 1) << "a change that is not ambient is drawn at once";

    // A tween in flight (as answers to a touch are) keeps the full rate, ambient motion and all.
    h.Step(20);
    Tween::Move(s.still->GetTransform(), s.still->GetTransform()->Position(), 1.f);
    drawn = Renderer::FramesRendered();
    h.Step(10);
    EXPECT_EQ(Renderer::FramesRendered(), drawn + 10);
}

TEST(AmbientFrames, AnAnimatorStateMarkedAmbientMarksItsObjectWhilePlaying) {
    Harness h;
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1, clip->loop = true;
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({.name = "Breathe", .clip = clip, .loop = true, .ambient = true});
    controller->states.push_back({.name = "Jump", .clip = clip});
    SceneObject* button = SceneObject::Create("button");
    auto* animator = button->AddComponent<Animator>();
    animator->SetController(controller);
    h.Step();
    EXPECT_TRUE(AmbientMotion::IsMarked(button));
    animator->Play("Jump");
    h.Step();
    EXPECT_FALSE(AmbientMotion::IsMarked(button));
}

TEST(AmbientFrames, APlainOpaqueBackdropOverTheScreenHidesWhatWasDrawnBeforeIt) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    SpriteRenderer* hidden = RenderProbe::MakeSquare("hidden", {0, 0, 0}, Color::White());
    // A screen laid over the world, as the home screen lies over the selection screen.
    struct Backdrop {
        int id = Renderer::AddOverlayPass(0, [] {
            DrawItem item;
            item.space = DrawSpace::Screen;
            item.rect = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
            item.color = Color::Hex(0x2EC4F1);
            Renderer::DrawQuad(item);
        });
        ~Backdrop() { Renderer::RemoveOverlayPass(id); }
    } backdrop;
    WindowPacing pacing(0);
    h.Step();

    const uint64_t drawn = Renderer::FramesRendered(), calls = Renderer::DrawCalls();
    hidden->GetTransform()->SetPosition({1, 0, 0});
    h.Step();
    EXPECT_EQ(Renderer::FramesRendered(), drawn) << "a change under the backdrop shows nothing new";
    Renderer::RequestFrame();
    h.Step();
    EXPECT_EQ(Renderer::DrawCalls(), calls + 1) << "only the backdrop is drawn";
    EXPECT_EQ(Hex(PixelAtWorld(Renderer::ReadScreenPixels(), {1, 0, 0})), Hex(0x2EC4F1FF));
}

// A lively frame that changes a small part of the screen (a finger dragging one thing) draws that
// part only, and the pictures it leaves are the whole picture: the old place is cleared, what
// lies over the mover is drawn over it again, and what is still stays as it was.
TEST(PartialFrames, AMoverDrawnAloneLeavesTheWholePicture) {
    RenderProbe probe;
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera();
    RenderProbe::MakeSquare("still", {-2, -1.5f, 0}, Color::White());
    SpriteRenderer* mover = RenderProbe::MakeSquare("mover", {-2, 1.5f, 0}, Color::Hex(0xFF0000));
    RenderProbe::MakeSquare("over", {0, 1.5f, 0}, Color::Hex(0x0000FF), 1.f, "Default", 1);
    WindowPacing pacing(0);
    h.Step(2);
    const uint64_t before = Renderer::FramesDrawnInPart();
    for (int i = 0; i < 8; ++i) {  // under the blue square and out the other side
        mover->GetTransform()->SetPosition(mover->GetTransform()->Position() + Vector3(0.5f, 0, 0));
        h.Step();
        const Image partial = Renderer::ReadScreenPixels();
        Renderer::RequestFrame();
        const Image whole = RenderProbe::RenderNow();
        ASSERT_TRUE(partial.pixels == whole.pixels) << "after move " << i;
    }
    EXPECT_GE(Renderer::FramesDrawnInPart() - before, 4u) << "the moves were drawn in part";
    EXPECT_EQ(Hex(PixelAtWorld(Renderer::ReadScreenPixels(), {-2, 1.5f, 0})), Hex(0x000000FF));
}
