/*
 * Runs a TraceDemo component through whole frames and checks the tutorial hint, the automatic
 * fill, the fill value and the stepping with Space. Each test builds a Driver, which makes the
 * scene, loads the letter E and steps two frames, so a test starts from a running demo. Results
 * are read back through the demo's input as piece index, point index and progress. The start count
 * must be stored before the demo wakes, because it decides whether the hint shows.
 */
#include <gtest/gtest.h>

#include "platform/core/Paths.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/system/Preferences.h"
#include "support/Harness.h"
#include "tracing/GeometryContainer.h"
#include "tracing/TraceDemo.h"
#include "tracing/TraceFiller.h"
#include "tracing/TraceInput.h"

namespace {
// The driver over a shipped figure (the letter E: four pieces), with its stored start count.
struct Driver {
    // Tenth-of-a-second frames: the sweep is about seconds, and each frame repaints the figure.
    explicit Driver(int runningCount) : h(0.1f) {
        Screen::SetSize(720, 1280);
        Preferences::Shared().SetInt(TraceDemo::RunningCount, runningCount);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        SceneObject* o = SceneObject::Create("Driver");
        // Inactive until the filler, the tutorial and the template entry are assigned, so the demo
        // does not wake with half of its fields set.
        o->SetActive(false);
        demo = o->AddComponent<TraceDemo>();
        demo->TraceFiller = o->AddComponent<TraceFiller>();
        tutorial = SceneObject::Create("Tutorial", o->GetTransform());
        // Hidden to begin with, so a tutorial found active later was switched on by the demo.
        tutorial->SetActive(false);
        demo->Tutorial = tutorial;
        demo->TutorialContainer = tutorial->GetTransform();
        TraceDemo::DemoTraceComponents entry;
        entry.Type = TraceDemo::ComponentsType::SpriteRenderer;
        entry.Template.templ = Template::Load(Paths::Content("templates/tracing/Trace_Letter_E.json"));
        EXPECT_TRUE(entry.Template) << "the built letter E";
        demo->DemoComponents.push_back(entry);
        o->SetActive(true);
        h.Step(2);
    }
    // Looks the container up afresh on each call, so the count belongs to the figure in place now;
    // 0 if it has no container.
    int Pieces() const {
        auto* c = demo->DemoObject()->GetComponentInChildren<GeometryContainer>();
        return c ? static_cast<int>(c->SegmentsData.size()) : 0;
    }
    // Press and release each get a frame of their own, so the next call is seen as a new press.
    void Space() {
        Input::QueueKey(KeyCode::Space, true);
        h.Step();
        Input::QueueKey(KeyCode::Space, false);
        h.Step();
    }
    Harness h;
    TraceDemo* demo = nullptr;
    SceneObject* tutorial = nullptr;
};
}  // namespace

TEST(TraceDemo, TheHintShowsOnTheFirstThreeStartsAndTheCountGoesUp) {
    for (int stored : {0, 1, 2, 3}) {
        Driver d(stored);
        EXPECT_EQ(Preferences::Shared().GetInt(TraceDemo::RunningCount), stored + 1);
        EXPECT_EQ(d.tutorial->ActiveSelf(), stored < 3) << stored;
        d.h.Advance(TraceDemo::TutorialDuration + 0.1f);
        EXPECT_FALSE(d.tutorial->ActiveSelf()) << stored;
    }
}

TEST(TraceDemo, TheAutomaticFillSweepsForwardInTwentySecondsAndBackWhileInputIsOff) {
    Driver d(5);
    ASSERT_TRUE(d.demo->Input());
    d.demo->SetAutoFill(true);
    EXPECT_FALSE(d.demo->Input()->IsEnabled());
    // 10 of 20 seconds is half the sweep. One 0.1 second frame moves it by 0.005, so the tolerance
    // of 0.01 allows two frames.
    d.h.Advance(10);
    EXPECT_NEAR(d.demo->ProgressValue(), 0.5f, 0.01f);
    d.h.Advance(10);
    EXPECT_GT(d.demo->ProgressValue(), 0.99f);
    EXPECT_TRUE(d.demo->Input()->GeometryIndex() == d.Pieces() - 1);
    d.h.Advance(10);
    EXPECT_NEAR(d.demo->ProgressValue(), 0.5f, 0.02f);
    d.demo->SetAutoFill(false);
    EXPECT_TRUE(d.demo->Input()->IsEnabled());
}

TEST(TraceDemo, TheFillValueMovesTheFigureThere) {
    Driver d(5);
    d.demo->SetFill(0.37f);
    d.h.Step();
    EXPECT_NEAR(d.demo->Input()->Progress(), 0.37f, 0.02f);
}

TEST(TraceDemo, SpaceStepsThroughThePiecesHeldToASmallFigureThenFillsAndStartsOver) {
    Driver d(5);
    ASSERT_EQ(d.Pieces(), 4);
    // The steps name pieces 2, 5, 9, ...: a figure of four pieces stops at its last.
    const int expected[] = {2, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    for (int g : expected) {
        d.Space();
        EXPECT_EQ(d.demo->Input()->GeometryIndex(), g);
        // A step lands on the start of a piece, so the point stays 0 even when the piece index is
        // held at 3.
        EXPECT_EQ(d.demo->Input()->PointIndex(), 0);
    }
    d.Space();  // the last step: the whole figure
    EXPECT_EQ(d.demo->Input()->GeometryIndex(), 3);
    d.Space();  // and round again from piece 0
    EXPECT_EQ(d.demo->Input()->GeometryIndex(), 0);
    EXPECT_TRUE(d.h.Errors().empty());
}
