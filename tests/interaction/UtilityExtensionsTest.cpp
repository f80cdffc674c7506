/*
 * Checks small helpers by calling them directly and comparing the result, or the log where the
 * effect is a message. Where components or random draws are involved, a Harness supplies the scene
 * and the frames. The randomised helpers are judged by counts over many draws, with margins wide
 * enough for chance. The screen size is shared static state, so the test that changes it sets a
 * portrait size again at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "interaction/CollectionsExtension.h"
#include "interaction/Collider2DExtension.h"
#include "interaction/ComponentExtensions.h"
#include "interaction/ComponentLogger.h"
#include "interaction/CustomExtensions.h"
#include "interaction/ScreenBoundsManager.h"
#include "interaction/Vector3Extension.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/Harness.h"

TEST(ScreenBoundsManager, HalfHeightIsFixedAndWidthFollowsTheAspect) {
    struct Case {
        int w, h;
        float halfWidth;
    };
    // Half the width is 5.76 times width over height: 1080 / 1920 is 0.5625, which gives 3.24, and
    // 1200 / 1600 is 0.75, which gives 4.32. The landscape size gives 10.24, so the width may
    // exceed the height.
    for (const Case& c : {Case{1080, 1920, 3.24f}, Case{720, 1280, 3.24f}, Case{1200, 1600, 4.32f},
                          Case{1280, 720, 10.24f}}) {
        Screen::SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(ScreenBoundsManager::GetScreenHalfHeight(), 5.76f);
        EXPECT_NEAR(ScreenBoundsManager::GetScreenHalfWidth(), c.halfWidth, 1e-5);
        EXPECT_NEAR(ScreenBoundsManager::GetScreenWidth(), 2 * c.halfWidth, 1e-5);
    }
    // The size outlives this test, so it is put back for tests that run later in the same process.
    Screen::SetSize(720, 1280);
}

TEST(ComponentExtensions, DelayedAndConditionalCallsDieWithTheirObject) {
    enum End { Runs, Destroyed, Deactivated, Stopped };
    for (End end : {Runs, Destroyed, Deactivated, Stopped}) {
        // Frames of 0.1 s make the timing easy to count: the 0.35 s call is still pending after
        // the first two steps, and well overdue after the five that follow.
        Harness h(0.1f);
        auto* obj = SceneObject::Create("o");
        auto* c = obj->AddComponent<ComponentLogger>();
        int invoked = 0, waited = 0;
        bool ready = false;
        ComponentExtensions::Invoke(
            c, [&] { ++invoked; }, 0.35f);
        RoutineHandle handle = ComponentExtensions::WaitUntilAndInvoke(
            c, [&] { return ready; }, [&] { ++waited; });
        // Its 0.1 s run out within the first two steps, before any of the endings is applied.
        ComponentExtensions::Invoke(c, nullptr, 0.1f);  // an empty action is allowed
        h.Step(2);
        if (end == Destroyed) Destroy(obj);
        if (end == Deactivated) obj->SetActive(false);
        // The handle belongs to the conditional call alone, so the delayed one still runs; that is
        // why `Stopped` expects one `invoked` and no `waited`.
        if (end == Stopped) c->StopRoutine(handle);
        // The condition turns true after the ending, so a waiting routine that had survived would
        // run and be counted.
        ready = true;
        h.Step(5);
        EXPECT_EQ(invoked, end == Runs || end == Stopped ? 1 : 0) << end;
        EXPECT_EQ(waited, end == Runs ? 1 : 0) << end;
    }
}

TEST(CustomExtensions, ShuffleIsAFisherYatesPermutation) {
    Harness h;
    // With nothing to swap, both lists must come back as they were.
    std::vector<int> empty, one{7};
    CustomExtensions::Shuffle(empty);
    CustomExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    // Every order of three comes up about equally often.
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        // Each round starts from the same order, so the counts measure a single shuffle and not a
        // chain of them.
        std::vector<int> v{1, 2, 3};
        CustomExtensions::Shuffle(v);
        ++counts[v];
    }
    EXPECT_EQ(counts.size(), 6u);
    // 6000 shuffles over 6 orders average 1000 each, with a standard deviation of about 29, so a
    // margin of 150 leaves chance about five of them.
    for (auto& [order, n] : counts) EXPECT_NEAR(n, 1000, 150);
}

TEST(CustomExtensions, GetOrAddComponentCallsTheInitializerOnlyForANewOne) {
    Harness h;
    auto* obj = SceneObject::Create("o");
    int inits = 0;
    auto* first =
        CustomExtensions::GetOrAddComponent<ComponentLogger>(obj, [&](ComponentLogger*) { ++inits; });
    auto* again =
        CustomExtensions::GetOrAddComponent<ComponentLogger>(obj, [&](ComponentLogger*) { ++inits; });
    // The second call must find the component that the first one added, and so leave the
    // initializer uncalled.
    EXPECT_EQ(first, again);
    EXPECT_EQ(inits, 1);
}

TEST(RandomPicks, ElementsAndVectorsStayInRange) {
    Harness h;
    // An empty list yields a default value, 0 for int, instead of an element.
    EXPECT_EQ(CollectionsExtension::GetRandomElement(std::vector<int>{}), 0);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i)
        ++seen[static_cast<size_t>(CollectionsExtension::GetRandomElement(std::vector<int>{0, 1, 2}))];
    // Each value is expected about 100 times in 300 draws, so more than 50 shows that none is
    // neglected. The elements equal their own indices, which lets them index the counters.
    for (int n : seen) EXPECT_GT(n, 50);
    for (int i = 0; i < 1000; ++i) {
        // The upper bounds differ per axis, so a mix-up of axes would soon leave the range.
        Vector3 v = Vector3Extension::Random({0, 0, 0}, {1, 2, 3});
        EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 2 && v.z >= 0 && v.z <= 3);
    }
}

TEST(ComponentLogger, LogsFromAConfiguredCall) {
    Harness h;
    auto* obj = SceneObject::Create("o");
    obj->AddComponent<ComponentLogger>();
    // The method is reached by its name as a string, so the compiler would not notice a rename;
    // this test would.
    ClassDB::SendMessage(obj, "Log", std::string("hello from content"));
    EXPECT_TRUE(h.Logged("hello from content"));
}

TEST(Collider2DExtension, CopiesTheShapeOfItsKindThenTheOffset) {
    Harness h;
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    auto* circle = a->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    circle->offset = {0, 1};
    auto* target = b->AddComponent<CircleCollider2D>();
    // The target comes first and the source second. The helper works on colliders, not on objects,
    // so `a` and `b` can each carry several kinds.
    Collider2DExtension::CopyFrom(target, circle);
    EXPECT_FLOAT_EQ(target->radius, 0.5f);
    EXPECT_EQ(target->offset, Vector2(0, 1));

    auto* box = a->AddComponent<BoxCollider2D>();
    box->size = {2, 3};
    box->offset = {4, 5};
    auto* boxTarget = b->AddComponent<BoxCollider2D>();
    Collider2DExtension::CopyFrom(boxTarget, box);
    EXPECT_EQ(boxTarget->size, Vector2(2, 3));
    Collider2DExtension::CopyFrom(target, box);  // another kind: nothing changes
    // The box's offset is (4, 5), so the old (0, 1) shows that a mismatch of kinds stops the copy
    // before the offset as well.
    EXPECT_EQ(target->offset, Vector2(0, 1));
    EXPECT_TRUE(h.Logged("CopyFrom: a box's shape cannot go onto 'b'"));

    auto* poly = a->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {1, 0}, {0, 1}};
    auto* polyTarget = b->AddComponent<PolygonCollider2D>();
    Collider2DExtension::CopyFrom(polyTarget, poly);
    EXPECT_EQ(polyTarget->points.size(), 3u);
}
