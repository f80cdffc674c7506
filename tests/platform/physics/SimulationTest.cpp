/*
 * Runs bodies, joints and contacts through the simulation and checks where they end up. Objects
 * are placed, given bodies and colliders, and advanced in steps of 0.02 seconds; stepping takes
 * changes to transforms and settings into account and writes the bodies' new places back to the
 * transforms. Expected positions follow from the laws of motion, with tolerances for the step
 * size. Contact events land in ContactLog's static list, so the falling box test empties it before
 * it starts to count.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ContactLog.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "support/Harness.h"

using V = std::vector<std::string>;

namespace {
Vector2 XY(SceneObject* o) {
    Vector3 p = o->GetTransform()->Position();
    return {p.x, p.y};
}

SceneObject* Crate(const std::string& name, float x, float y) {
    SceneObject* o = Place(name, x, y);
    o->AddComponent<Rigidbody2D>();
    AddLogged<BoxCollider2D>(o);
    return o;
}
}  // namespace

TEST(Simulation, ADynamicBoxFallsOntoAStaticBoxAndRests) {
    Harness h(0.02f);
    auto* ground = AddLogged<BoxCollider2D>(Place("Ground", 0, 0));
    ground->size = {10, 1};
    SceneObject* crate = Crate("Crate", 0, 5);
    ContactLog::Take();
    h.Advance(0.5f);
    // Free fall: y = 5 - g t^2 / 2 (Box2D integrates velocity first, so slightly further).
    EXPECT_NEAR(XY(crate).y, 5 - 9.81f * 0.25f / 2, 0.1f);
    // The crate's bottom is still about 3.2 up and the ground's top is at 0.5, so no contact may
    // be reported yet.
    EXPECT_TRUE(ContactLog::Take().empty());
    h.Advance(2.5f);
    EXPECT_NEAR(XY(crate).y, 1.0f, 0.02f);  // its bottom on the ground's top at 0.5
    EXPECT_NEAR(XY(crate).x, 0, 1e-3f);
    EXPECT_NEAR(crate->GetTransform()->EulerAngles().z, 0, 0.01f);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->Velocity().y, 0, 0.01f);
    V lines = ContactLog::Take();
    // Resting must be one unbroken contact: a crate that bounced apart would add part lines and
    // further hits.
    EXPECT_EQ(ContactLog::Only(lines, "hit"), (V{"Ground hit Crate", "Crate hit Ground"}));
    EXPECT_TRUE(ContactLog::Only(lines, "part").empty());
    EXPECT_TRUE(crate->GetComponent<Collider2D>()->IsTouching(ground));
    // Taking the ground away lets it fall again (a resting body must wake up).
    ground->SetEnabled(false);
    // No step has run since the switch-off, so disabling a collider reports the end of its
    // contacts by itself.
    EXPECT_EQ(ContactLog::Take(), (V{"Ground part Crate", "Crate part Ground"}));
    h.Advance(0.5f);
    EXPECT_LT(XY(crate).y, 0);
}

TEST(Simulation, BodiesFollowSettingsAndTeleports) {
    Harness h(0.02f);
    SceneObject* floating = Crate("Floating", 0, 0);
    floating->GetComponent<Rigidbody2D>()->gravityScale = 0;
    SceneObject* kinematic = Crate("Kinematic", 5, 0);
    auto* k = kinematic->GetComponent<Rigidbody2D>();
    k->bodyType = RigidbodyType2D::Kinematic;
    SceneObject* dropped = Crate("Dropped", 10, 0);
    h.Step();
    // Gravity has no hold on either: one has gravityScale 0, the other is kinematic.
    EXPECT_EQ(XY(floating), Vector2(0, 0));
    EXPECT_EQ(XY(kinematic), Vector2(5, 0));
    k->MovePosition({6, 1});
    h.Step();
    EXPECT_NEAR(XY(kinematic).x, 6, 1e-4f);
    EXPECT_NEAR(XY(kinematic).y, 1, 1e-4f);
    h.Step();
    EXPECT_NEAR(XY(kinematic).x, 6, 1e-4f);  // a move lasts one step
    // Velocities are in units and degrees per second, so one second adds 1 to x and a quarter
    // turn.
    k->SetVelocity({1, 0});
    k->SetAngularVelocity(90);
    h.Advance(1);
    EXPECT_NEAR(XY(kinematic).x, 7, 1e-3f);
    EXPECT_NEAR(kinematic->GetTransform()->EulerAngles().z, 90, 0.05f);
    // Setting a transform moves the body: it falls on from there.
    dropped->GetTransform()->SetPosition({20, 100, 3});
    h.Step();
    EXPECT_NEAR(XY(dropped).x, 20, 1e-4f);
    EXPECT_LT(XY(dropped).y, 100);
    EXPECT_GT(XY(dropped).y, 99);
    // The simulation writes x and y back and leaves the depth as it was set.
    EXPECT_EQ(dropped->GetTransform()->Position().z, 3);
    // Sideways gravity, and a switch-off that removes the body from queries.
    Physics2D::gravity = {5, 0};
    Vector2 before = XY(floating);
    floating->GetComponent<Rigidbody2D>()->gravityScale = 1;
    h.Advance(1);
    // One second at 5 units per second squared covers about 2.5, so 2 leaves some room.
    EXPECT_GT(XY(floating).x, before.x + 2);
    floating->GetComponent<Rigidbody2D>()->simulated = false;
    EXPECT_EQ(Physics2D::OverlapPoint(XY(floating)), nullptr);
    Vector2 parked = XY(floating);
    h.Step();
    EXPECT_EQ(XY(floating), parked);
}

TEST(Simulation, AWheelJointMotorDrivesTheCar) {
    struct Case {
        const char* name;
        bool useMotor;
        float motorSpeed;
        int direction;  // of the car's travel
    };
    const Case cases[] = {
        {"forward is clockwise", true, -360, +1},
        {"reverse", true, 360, -1},
        {"motor off", false, -360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(0.02f);
        auto* ground = Place("Ground", 0, 0)->AddComponent<EdgeCollider2D>();
        ground->points = {{-50, 0}, {50, 0}};
        SceneObject* car = Place("Car", 0, 1);
        car->AddComponent<Rigidbody2D>()->constraints = RigidbodyConstraints2D::FreezeRotation;  // a unicycle
        car->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
        SceneObject* wheel = Place("Wheel", 0, 0.5f);
        wheel->AddComponent<Rigidbody2D>();
        wheel->AddComponent<CircleCollider2D>()->radius = 0.5f;
        auto* joint = car->AddComponent<WheelJoint2D>();
        joint->connectedBody = wheel->GetComponent<Rigidbody2D>();
        // Half a unit below the car at height 1 is the wheel's centre at 0.5, which is why the
        // connected anchor comes out as (0, 0).
        joint->anchor = {0, -0.5f};
        joint->useMotor = c.useMotor;
        joint->motor = {c.motorSpeed, 1000};
        h.Advance(2);
        EXPECT_TRUE(joint->IsConnected());
        EXPECT_NEAR(joint->connectedAnchor.x, 0, 1e-4f);  // auto-configured onto the wheel's centre
        EXPECT_NEAR(joint->connectedAnchor.y, 0, 1e-4f);
        float x = XY(car).x;
        // Without the motor nothing pushes sideways, so the car must stay where it was placed.
        if (c.direction == 0) {
            EXPECT_NEAR(x, 0, 0.05f);
            continue;
        }
        EXPECT_NEAR(joint->JointSpeed(), c.motorSpeed, std::fabs(c.motorSpeed) * 0.05f);
        // One turn a second on a wheel of radius 0.5 rolls pi units a second, less the start.
        EXPECT_GT(x * c.direction, 4.5f);
        // Two seconds without slip would give 2 * pi, about 6.28; the lower bound allows for the
        // time the wheel takes to get up to speed.
        EXPECT_LT(x * c.direction, 6.3f);
        EXPECT_NEAR(XY(wheel).x, x, 0.05f);  // the wheel stays under the car
        EXPECT_TRUE(wheel->GetComponent<Collider2D>()->IsTouchingLayers(1));
        // The wheel's drawn rotation is written back (clockwise is negative).
        EXPECT_NE(wheel->GetTransform()->EulerAngles().z, 0);
        DestroyImmediate(wheel);
        // The joint's partner is gone, and after this step the joint must report that it is no
        // longer connected.
        h.Step();
        EXPECT_FALSE(joint->IsConnected());
    }
}

TEST(Simulation, AHingeHoldsAPendulumWithinItsLimits) {
    Harness h(0.02f);
    SceneObject* rod = Place("Rod", 1, 0);
    rod->AddComponent<Rigidbody2D>();
    rod->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
    // With no connected body set, the rod hangs from the world itself: its centre is at x 1 and
    // its left end at the origin.
    auto* hinge = rod->AddComponent<HingeJoint2D>();
    hinge->anchor = {-1, 0};  // the pivot at the world origin
    hinge->useLimits = true;
    hinge->limits = {-45, 45};
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        h.Step();
        widest = std::max(widest, std::fabs(hinge->JointAngle()));
        // The rod's centre is 1 from its left end, so its distance from the origin shows whether
        // the pivot holds.
        EXPECT_NEAR(glm::length(XY(rod)), 1, 0.01f);  // the end stays on the pivot
    }
    EXPECT_NEAR(widest, 45, 3);
    // The angle is read as 0 to 360, so -45 appears as 315. By now the rod lies against its lower
    // limit.
    EXPECT_NEAR(rod->GetTransform()->EulerAngles().z, 360 - 45, 3);  // swung down, clockwise
}

TEST(Simulation, ContentDocumentsConfigureBodiesAndJoints) {
    Harness h(0.02f);
    auto t = Template::FromText(R"({
      "name": "Car", "position": [0, 1],
      "components": [
        { "type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 3, "gravityScale": 0.5,
          "constraints": "FreezeRotation" },
        { "type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 0.1], "isTrigger": false },
        { "type": "WheelJoint2D", "connectedBody": { "ref": "Wheel" }, "anchor": [0, -0.5], "useMotor": true,
          "motor": { "motorSpeed": -200, "maxMotorTorque": 50 },
          "suspension": { "frequency": 4, "dampingRatio": 0.5, "angel": 90 } }
      ],
      "children": [
        { "name": "Wheel", "position": [0, -0.5],
          "components": [ { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.25 } ] },
        { "name": "Flag", "components": [ { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] },
                                          { "type": "EdgeCollider2D", "points": [[0, 0], [0, 2]] } ] }
      ] })",
                                "inline.json");
    SceneObject* car = Instantiate(*t);
    ASSERT_TRUE(car);
    auto* rb = car->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->mass, 3);
    EXPECT_EQ(rb->gravityScale, 0.5f);
    EXPECT_TRUE(rb->FreezeRotation());
    auto* box = car->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, Vector2(2, 0.5f));
    EXPECT_EQ(box->offset, Vector2(0, 0.1f));
    auto* joint = car->GetComponent<WheelJoint2D>();
    // The reference by name must resolve to the wheel inside this instance.
    EXPECT_EQ(joint->connectedBody.Get(), car->FindChild("Wheel")->GetComponent<Rigidbody2D>());
    EXPECT_EQ(joint->motor, (JointMotor2D{-200, 50}));
    EXPECT_EQ(joint->suspension.frequency, 4);
    // The unknown member is logged with its line in the text, counted from the opening brace. The
    // known members beside it still apply, as the frequency shows.
    EXPECT_TRUE(h.Logged(
        "inline.json:9: component WheelJoint2D on 'Car': field 'suspension': unknown member 'angel'"));
    EXPECT_EQ(car->FindChild("Flag")->GetComponent<PolygonCollider2D>()->points.size(), 3u);
    EXPECT_NEAR(rb->EffectiveMass(), 3, 1e-4f);
    // The wheel is a child of the car, yet its own body: the car's write-back must not drag it along.
    h.Advance(1);
    EXPECT_TRUE(joint->IsConnected());
    // Both fall freely, tied by the joint. If the car's movement were added to the wheel's as
    // well, the wheel would drop too far and the half unit between them would be lost.
    Vector2 wheel = XY(car->FindChild("Wheel"));
    EXPECT_NEAR(wheel.x, XY(car).x, 0.05f);
    EXPECT_NEAR(wheel.y, XY(car).y - 0.5f, 0.1f);
}

TEST(Simulation, ABodyUnderAFallingParentKeepsItsOwnPlace) {
    Harness h(0.02f);
    SceneObject* crate = Crate("Crate", 0, 0);
    SceneObject* balloon = Place("Balloon", 0, 3, crate->GetTransform());
    balloon->AddComponent<Rigidbody2D>()->gravityScale = 0;
    balloon->AddComponent<CircleCollider2D>();
    h.Advance(1);
    // Free fall for a second is about 4.9 units. Plain parenting would have pulled the balloon
    // down just as far; its own weightless body keeps it at 3.
    EXPECT_LT(XY(crate).y, -4);
    EXPECT_NEAR(XY(balloon).y, 3, 1e-4f);
}

TEST(Simulation, NonFiniteTransformsNeverReachBox2D) {
    // Box2D asserts on NaN in its broad phase; a broken transform is refused and logged instead.
    Harness h(0.02f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SceneObject* crate = Crate("Crate", 0, 0);
    auto* wall = Place("Wall", 3, 0)->AddComponent<BoxCollider2D>();
    // One step with good values first, so the bad ones arrive as changes to objects already being
    // simulated.
    h.Step();
    crate->GetTransform()->SetPosition({nan, 0, 0});
    wall->GetTransform()->SetLocalScale({nan, 1, 1});
    h.Step(3);
    EXPECT_TRUE(h.Logged("Rigidbody2D on 'Crate': its transform is not a finite position"));
    EXPECT_FALSE(wall->HasShape());
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    // Finite values bring both back: the wall answers a query straight away, and the crate falls
    // again with the next step.
    crate->GetTransform()->SetPosition({0, 0, 0});
    wall->GetTransform()->SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), wall);
    h.Step();
    EXPECT_LT(XY(crate).y, 0);
}

TEST(Simulation, CopiesOfLiveObjectsGetBodiesOfTheirOwn) {
    Harness h(0.02f);
    SceneObject* original = Crate("Original", 0, 0);
    original->GetComponent<BoxCollider2D>()->isTrigger = true;
    h.Step();
    // The original has been through a step by now. The copy must not share its body, or destroying
    // the original would take the copy's along.
    SceneObject* copy = Instantiate(original);
    copy->GetTransform()->SetPosition({5, 0, 0});
    DestroyImmediate(original);
    h.Advance(0.5f);
    EXPECT_LT(XY(copy).y, -1);
    EXPECT_EQ(Physics2D::OverlapPoint(XY(copy)), copy->GetComponent<Collider2D>());
    // Had the original's body survived, it would have fallen about 1.38 by now and its box would
    // cover (0, -1.2).
    EXPECT_EQ(Physics2D::OverlapPointAll({0, -1.2f}).size(), 0u);
}
