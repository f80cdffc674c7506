#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

namespace {
// A vertical scroll view: a 400x600 viewport at (100, 300) over content 2000 tall whose top
// starts at the viewport's top. The content can move up by 1400.
struct ScrollFixture : UiFixture {
    ScrollFixture(MovementType movement, bool inertia) {
        SceneObject* view = ImageBox(canvas, "View", {100, 300, 400, 600}, false);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = movement;
        scroll->inertia = inertia;
        SceneObject* c = SceneObject::CreateWith<RectTransform>("Content", view->GetTransform());
        content = Rt(c);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v.y); });
        h.Step();
    }
    float Y() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> changes;
};

TEST(ScrollRect, DragMovesTheContentWithTheFingerPastTheThreshold) {
    ScrollFixture f(MovementType::Clamped, false);
    f.Drag({300, 400}, {300, 700}, 6);
    // The first move (50 px) starts the drag; from there the content follows the finger.
    EXPECT_NEAR(f.Y(), 250, 1e-3);
    EXPECT_NEAR(f.scroll->VerticalNormalizedPosition(), 1 - 250.f / 1400, 1e-4);
    ASSERT_FALSE(f.changes.empty());
    EXPECT_NEAR(f.changes.back(), 1 - 250.f / 1400, 1e-4);
    f.h.Step(30);
    EXPECT_NEAR(f.Y(), 250, 1e-3);  // no inertia: it stays where it was let go
    // A drag outside the view scrolls nothing.
    f.Drag({600, 400}, {600, 700}, 6);
    EXPECT_NEAR(f.Y(), 250, 1e-3);
}

TEST(ScrollRect, NormalizedPositionPlacesTheContentAndStopsItsMovement) {
    ScrollFixture f(MovementType::Elastic, true);
    f.scroll->SetVelocity({0, 500});
    for (float n : {0.5f, 0.f, 1.f, 0.25f}) {
        f.scroll->SetVerticalNormalizedPosition(n);
        EXPECT_NEAR(f.Y(), (1 - n) * 1400, 1e-2) << n;
        EXPECT_NEAR(f.scroll->VerticalNormalizedPosition(), n, 1e-4);
    }
    EXPECT_EQ(f.scroll->Velocity().y, 0);
    f.h.Step();
    EXPECT_NEAR(f.Y(), 0.75f * 1400, 1e-2);
    EXPECT_NEAR(f.changes.back(), 0.25f, 1e-4);
}

TEST(ScrollRect, AFlingGlidesSlowsDownAndStopsAndATouchStopsItAtOnce) {
    ScrollFixture f(MovementType::Elastic, true);
    f.Drag({300, 350}, {300, 650}, 5);
    float letGo = f.Y();
    EXPECT_GT(f.scroll->Velocity().y, 500);
    f.h.Step(10);
    float gliding = f.Y();
    EXPECT_GT(gliding, letGo + 50);
    ASSERT_TRUE(f.h.RunUntil([&] { return f.scroll->Velocity().y == 0; }, 10));
    float stopped = f.Y();
    EXPECT_GT(stopped, gliding);
    EXPECT_LE(stopped, 1400 + 1e-3);
    f.h.Step(30);
    EXPECT_EQ(f.Y(), stopped);

    // Fling again, then put a finger down: the content stops under it.
    f.Drag({300, 350}, {300, 500}, 3);
    f.h.Step(2);
    ASSERT_GT(f.scroll->Velocity().y, 0);
    f.Down({300, 500});
    float held = f.Y();
    f.h.Step(10);
    EXPECT_EQ(f.Y(), held);
    f.Up({300, 500});
    EXPECT_EQ(f.scroll->Velocity().y, 0);
}

TEST(ScrollRect, PulledPastTheEdgeAnElasticViewStretchesLessAndSpringsBack) {
    ScrollFixture f(MovementType::Elastic, true);
    f.Drag({300, 800}, {300, 400}, 8, false);  // pulling the top of the content down by 400
    float stretched = f.Y();
    EXPECT_LT(stretched, -20);
    EXPECT_GT(stretched, -300);  // rubber: well under the finger's 350 after the threshold
    f.Up({300, 400});
    ASSERT_TRUE(f.h.RunUntil([&] { return std::fabs(f.Y()) < 0.5f && f.scroll->Velocity().y == 0; }, 2));
    f.h.Step(10);
    EXPECT_NEAR(f.Y(), 0, 0.5f);

    // The same pull on a clamped view does not move past the edge at all.
    ScrollFixture c(MovementType::Clamped, true);
    c.Drag({300, 800}, {300, 400}, 8, false);
    EXPECT_NEAR(c.Y(), 0, 1e-3);
    c.Up({300, 400});
}
}  // namespace
