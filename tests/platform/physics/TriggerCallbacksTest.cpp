/*
 * Checks which trigger events physics steps and collider changes raise, by comparing the text
 * lines that ContactLog components collect with the lines expected. A test places objects,
 * discards what setup logged with ContactLog::Take, alters something, steps the harness and takes
 * the log again. Take also empties the log, so a comparison covers just the time since the
 * previous one. The order of the lines counts too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ContactLog.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/Harness.h"

using V = std::vector<std::string>;

namespace {
// A 2x2 trigger zone at the origin and a ball of radius 0.5 beside it, both logging; frames of
// 0.02 s give exactly one physics step per frame.
struct ZoneAndBall {
    // Members initialise in declaration order, so the harness exists before anything is placed and
    // each object exists before its collider is added; keep that order.
    Harness h{0.02f};
    SceneObject* zone = Place("Zone", 0, 0);
    SceneObject* ball = Place("Ball", 5, 0);
    BoxCollider2D* zoneBox = AddLogged<BoxCollider2D>(zone);
    CircleCollider2D* ballCircle = AddLogged<CircleCollider2D>(ball);

    ZoneAndBall() {
        zoneBox->isTrigger = true;
        zoneBox->size = {2, 2};
        ContactLog::Take();
    }
    // Brings the ball into the zone and drops the enter lines, so a test starts with the pair
    // already touching. At x = 1.4 the ball reaches left to 0.9, past the zone's edge at 1.
    void Enter() {
        ball->GetTransform()->SetPosition({1.4f, 0, 0});
        h.Step();
        ContactLog::Take();
    }
};
}  // namespace

TEST(Triggers, EnterStayAndExitAsATransformMovesThroughAZone) {
    ZoneAndBall w;
    w.h.Step();
    EXPECT_TRUE(ContactLog::Take().empty());
    w.ball->GetTransform()->SetPosition({1.4f, 0, 0});  // 0.1 inside the zone's edge
    w.h.Step();
    EXPECT_EQ(ContactLog::Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
    w.h.Step(2);
    EXPECT_EQ(ContactLog::Take(),
              (V{"Zone stay Ball", "Ball stay Zone", "Zone stay Ball", "Ball stay Zone"}));
    w.ball->GetTransform()->SetPosition({1.6f, 0, 0});  // 0.1 outside
    w.h.Step();
    EXPECT_EQ(ContactLog::Take(), (V{"Zone exit Ball", "Ball exit Zone"}));
    w.h.Step();
    EXPECT_TRUE(ContactLog::Take().empty());
}

// Runs each ending on a fresh touching pair. Disabling, deactivating or destroying at once is
// heard inside the call; changes of scale or isTrigger are noticed by a later step.
TEST(Triggers, EveryWayAPairEndsRaisesExitOnce) {
    struct Case {
        const char* name;
        std::function<void(ZoneAndBall&)> end;
        V atOnce;      // heard during the call
        V afterFrame;  // exits heard during the next frame
    };
    const Case cases[] = {
        {"ball collider disabled",
         [](ZoneAndBall& w) { w.ballCircle->SetEnabled(false); },
         {"Zone exit Ball", "Ball exit Zone"},
         {}},
        {"zone collider disabled",
         [](ZoneAndBall& w) { w.zoneBox->SetEnabled(false); },
         {"Zone exit Ball", "Ball exit Zone"},
         {}},
        // An inactive object hears nothing; the other side still does.
        {"ball object deactivated", [](ZoneAndBall& w) { w.ball->SetActive(false); }, {"Zone exit Ball"}, {}},
        {"ball destroyed at once", [](ZoneAndBall& w) { DestroyImmediate(w.ball); }, {"Zone exit Ball"}, {}},
        // Deferred: the ball is still there for this frame's step, then goes at the frame's end.
        {"ball destroyed", [](ZoneAndBall& w) { Destroy(w.ball); }, {}, {"Zone exit Ball"}},
        {"ball scaled to zero",
         [](ZoneAndBall& w) {
             w.ball->GetTransform()->SetLocalScale({0, 0, 1});
         },
         {},
         {"Zone exit Ball", "Ball exit Zone"}},
        {"zone made solid",
         [](ZoneAndBall& w) { w.zoneBox->isTrigger = false; },
         {},
         {"Zone exit Ball", "Ball exit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneAndBall w;
        w.Enter();
        c.end(w);
        EXPECT_EQ(ContactLog::Take(), c.atOnce);
        w.h.Step(3);
        // Stay lines are filtered out because a ball waiting for deferred destruction may still
        // raise them in this frame's step.
        EXPECT_EQ(ContactLog::Only(ContactLog::Take(), "exit"), c.afterFrame);
    }
}

TEST(Triggers, AColliderEnabledOverAnotherEntersOnTheNextStep) {
    ZoneAndBall w;
    w.Enter();
    w.zone->SetActive(false);
    w.h.Step();
    ContactLog::Take();
    w.zone->SetActive(true);
    // Reactivation itself raises nothing even though the shapes already overlap; the new enter
    // waits for the step.
    EXPECT_TRUE(ContactLog::Take().empty());
    w.h.Step();
    EXPECT_EQ(ContactLog::Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
}

TEST(Triggers, CallbacksMayDestroyWhatTheyHear) {
    // Deferred: the ball hears nothing more once it waits to be destroyed; the zone hears it leave.
    {
        ZoneAndBall w;
        // The zone is told before the ball, so by the ball's turn it is already marked for
        // destruction and its own enter line is missing below.
        w.zone->GetComponent<ContactLog>()->onEnter = [](Collider2D* o) { Destroy(o->Owner()); };
        w.ball->GetTransform()->SetPosition({1.4f, 0, 0});
        w.h.Step();
        EXPECT_EQ(ContactLog::Take(), (V{"Zone enter Ball", "Zone exit Ball"}));
    }
    // At once, from inside the dispatch, while more events wait for the objects destroyed.
    struct Case {
        const char* name;
        std::function<void(Collider2D* zone, Collider2D* heard)> onZoneEnter;
        V heard;
        int ballsLeft;
    };
    const Case cases[] = {
        {"zone removes each ball it hears",
         [](Collider2D*, Collider2D* o) { DestroyImmediate(o->Owner()); },
         {"Zone enter Ball0", "Zone enter Ball1", "Zone enter Ball2"},
         0},
        {"zone removes itself",
         [](Collider2D* zone, Collider2D*) { DestroyImmediate(zone->Owner()); },
         {"Zone enter Ball0"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(0.02f);
        auto* zone = AddLogged<BoxCollider2D>(Place("Zone", 0, 0));
        zone->isTrigger = true;
        // A Ref tests false once its object is destroyed, which a raw pointer could not tell; the
        // final count relies on this.
        std::vector<Ref<SceneObject>> balls;
        for (int i = 0; i < 3; ++i) {
            auto* b = Place("Ball" + std::to_string(i), 0, 0);
            // All three balls sit on one spot and overlap each other too, but as none of them is a
            // trigger, just the zone's pairs raise events.
            AddLogged<CircleCollider2D>(b);
            balls.emplace_back(b);
        }
        auto onEnter = c.onZoneEnter;
        zone->GetComponent<ContactLog>()->onEnter = [zone, onEnter](Collider2D* o) { onEnter(zone, o); };
        ContactLog::Take();
        h.Step(3);
        EXPECT_EQ(ContactLog::Take(), c.heard);
        EXPECT_EQ(std::count_if(balls.begin(), balls.end(), [](auto& b) { return bool(b); }), c.ballsLeft);
    }
}

TEST(Triggers, TheRigidbodysObjectHearsItsChildColliders) {
    Harness h(0.02f);
    auto* car = Place("Car", 5, 0);
    car->AddComponent<ContactLog>();
    car->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* bumper = Place("Bumper", 5, 0, car->GetTransform())->AddComponent<BoxCollider2D>();
    bumper->isTrigger = true;
    AddLogged<BoxCollider2D>(Place("Wall", 0, 0));
    ContactLog::Take();
    car->GetTransform()->SetPosition({0.5f, 0, 0});
    h.Step();
    // Car hears through the bumper that belongs to its body, while the wall is told which collider
    // touched it, so the wall logs Bumper rather than Car.
    EXPECT_EQ(ContactLog::Take(), (V{"Car enter Wall", "Wall enter Bumper"}));
}

TEST(Triggers, DisabledComponentsStillHearThem) {
    ZoneAndBall w;
    // Disabling the logging component does not silence it, unlike deactivating its object: the
    // ball's stay line is still expected below.
    w.ball->GetComponent<ContactLog>()->SetEnabled(false);
    w.Enter();
    w.h.Step();
    EXPECT_EQ(ContactLog::Take(), (V{"Zone stay Ball", "Ball stay Zone"}));
}

TEST(Triggers, PairsThatNeverRaise) {
    struct Case {
        const char* name;
        bool bIsTrigger;
        std::function<void(SceneObject* a, SceneObject* b)> setup;
    };
    const Case cases[] = {
        {"layers ignored", true,
         [](SceneObject* a, SceneObject* b) {
             a->SetLayer(8);
             b->SetLayer(9);
             // The layers are given in the opposite order to a and b, so the rule must hold
             // whichever way round the pair is named.
             Physics2D::IgnoreLayerCollision(9, 8);
         }},
        {"two colliders on one object", false,
         [](SceneObject* a, SceneObject* b) {
             // The new circle overlaps a's own box, and b is switched off so that these two are
             // the one possible pair.
             a->AddComponent<CircleCollider2D>()->isTrigger = true;
             b->SetActive(false);
         }},
        {"both on one rigidbody", true,
         [](SceneObject* a, SceneObject* b) {
             a->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
             // Under a, b's collider belongs to a's rigidbody as well, and colliders of one body
             // raise nothing between them.
             b->GetTransform()->SetParent(a->GetTransform());
         }},
        {"neither is a trigger", false, [](SceneObject*, SceneObject*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(0.02f);
        auto* a = Place("A", 0, 0);
        auto* b = Place("B", 0.2f, 0);
        AddLogged<BoxCollider2D>(a);
        AddLogged<BoxCollider2D>(b)->isTrigger = c.bIsTrigger;
        c.setup(a, b);
        ContactLog::Take();
        h.Step(2);
        EXPECT_TRUE(ContactLog::Take().empty());
    }
}
