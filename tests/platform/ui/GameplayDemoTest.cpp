#include <gtest/gtest.h>

#include "demos/GameplayDemoBall.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/input/VirtualFinger.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIText.h"
#include "support/Harness.h"

namespace {
// The gameplay demo (scene 21) as a child plays it.
struct Demo {
    Demo() {
        h.Boot(21);
        h.Step(2);
        Scene* s = SceneManager::ActiveScene();
        ball = s->FindPath("Ball");
        basket = s->FindPath("Basket");
        score = s->FindPath("Canvas/Score")->GetComponent<UIText>();
        strip = s->FindPath("Canvas/Strip")->GetComponent<ScrollRect>();
    }
    // The centre of a UI object on the screen (the canvas is an overlay: world points are pixels).
    Vector2 ScreenCentre(const std::string& path) {
        auto* rt = dynamic_cast<RectTransform*>(SceneManager::ActiveScene()->FindPath(path)->GetTransform());
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    Color BallColor() const { return ball->GetComponent<SpriteRenderer>()->color; }
    Vector3 BallAt() const { return ball->GetTransform()->Position(); }
    float BallScale() const { return ball->GetTransform()->LocalScale().x; }
    // A finger that goes down on `from`, slides to `to` in `steps` frames and lifts.
    void DragWorld(Vector3 from, Vector3 to, int steps) {
        finger.DownWorld(from);
        h.Step();
        for (int i = 1; i <= steps; ++i) {
            finger.MoveWorld(from + (to - from) * (static_cast<float>(i) / steps));
            h.Step();
        }
        finger.UpWorld(to);
        h.Step();
    }

    Harness h;
    VirtualFinger finger;
    SceneObject* ball = nullptr;
    SceneObject* basket = nullptr;
    UIText* score = nullptr;
    ScrollRect* strip = nullptr;
};

TEST(GameplayDemo, PaintButtonsPaintTheBallWithAPopAndTheStripScrollsWithoutPainting) {
    Demo d;
    ASSERT_TRUE(d.ball && d.basket && d.score && d.strip);
    EXPECT_TRUE(d.h.Errors().empty()) << d.h.Errors().front();
    d.finger.Tap(d.ScreenCentre("Canvas/Strip/Viewport/Content/Yellow"));
    d.h.Step(2);
    EXPECT_EQ(d.BallColor(), Color::Hex(0xFFD23F));
    float largest = 0;
    for (int i = 0; i < 30; ++i, d.h.Step()) largest = std::max(largest, d.BallScale());
    EXPECT_GT(largest, 1.1f);  // the pop of the sequence
    EXPECT_FLOAT_EQ(d.BallScale(), 1);

    // The buttons do not fit: a sideways drag that starts on one scrolls and paints nothing.
    auto* content = d.strip->content.Get();
    float before = content->AnchoredPosition().x;
    Vector2 start = d.ScreenCentre("Canvas/Strip/Viewport/Content/Green");
    d.finger.Down(start);
    d.h.Step();
    for (int i = 1; i <= 6; ++i) {
        d.finger.Move(start - Vector2(50.f * i, 0));
        d.h.Step();
    }
    d.finger.Up(start - Vector2(300, 0));
    d.h.Step(60);
    EXPECT_LT(content->AnchoredPosition().x, before - 200);
    EXPECT_GT(d.strip->HorizontalNormalizedPosition(), 0.2f);
    EXPECT_EQ(d.BallColor(), Color::Hex(0xFFD23F));
    // After scrolling, the last button is in sight and paints.
    d.finger.Tap(d.ScreenCentre("Canvas/Strip/Viewport/Content/Pink"));
    d.h.Step(2);
    EXPECT_EQ(d.BallColor(), Color::Hex(0xFF8FAB));
}

TEST(GameplayDemo, TheBallDroppedInTheBasketScoresAfterTheCheerAndComesHome) {
    Demo d;
    Vector3 home = d.BallAt();
    Vector3 basket = d.basket->GetTransform()->Position();
    d.DragWorld(home, basket, 12);
    auto* animator = d.basket->GetComponent<Animator>();
    EXPECT_TRUE(animator->IsInState("Cheer"));
    EXPECT_EQ(d.score->GetText(), "0");  // the point counts at the cheer's end
    ASSERT_TRUE(d.h.RunUntil([&] { return d.score->GetText() == "1"; }, 2));
    ASSERT_TRUE(d.h.RunUntil([&] { return !d.ball->GetComponent<GameplayDemoBall>()->IsBusy(); }, 2));
    EXPECT_NEAR(glm::distance(d.BallAt(), home), 0, 1e-3);
    EXPECT_FLOAT_EQ(d.BallScale(), 1);
    d.h.Step(5);
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Dropped anywhere else, it rolls home and scores nothing.
    d.DragWorld(home, {2, 0.5f, 0}, 8);
    EXPECT_GT(glm::distance(d.BallAt(), home), 1);
    d.h.Advance(0.6f);
    EXPECT_NEAR(glm::distance(d.BallAt(), home), 0, 1e-3);
    EXPECT_EQ(d.score->GetText(), "1");
}
}  // namespace
