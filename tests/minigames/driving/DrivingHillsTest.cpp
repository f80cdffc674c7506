/*
 * Runs the hill drive from its template without the surrounding activity and checks motor control,
 * the course and the help given to a stuck car. The fixture starts the drive and lets the car
 * settle, and its helpers turn a button name into a screen point that a finger then holds. The
 * motor test switches off the global physics simulation and calls the manager's fixed step by
 * hand, so it has to switch the simulation on again. The other tests let time run and judge the
 * car by its position, tilt and righting count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../ActivityFixture.h"
#include "autoplay/AutoplayFinger.h"
#include "minigames/driving/DSLManager.h"
#include "minigames/driving/DrivingHandHint.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/ui/RectTransform.h"
#include "shell/gamehost/MiniGame.h"

namespace {
// The shipped hill drive on its own, started as its sequence would start it, with the car
// settled on the ground.
struct HillsFixture : ActivityFixture {
    DSLManager* m = nullptr;
    int finishes = 0;
    HillsFixture() : ActivityFixture("templates/driving/Driving_Hills.json") {
        m = activity->GetComponentInChildren<DSLManager>();
        // The listener is added before InitGame, so a finish raised at any time in the drive is
        // counted.
        m->OnFinish.AddListener([this] { ++finishes; });
        activity->GetComponent<MiniGame>()->InitGame();
        h.Advance(1);
    }
    Vector2 Button(const std::string& name) const {
        for (RectTransform* r : activity->GetComponentsInChildren<RectTransform>())
            if (r->Owner()->Name() == name) return AutoplayFinger::ScreenOf(r);
        // This failure is not fatal, so the caller carries on with a press at {0, 0} and the test
        // is still reported as failed.
        ADD_FAILURE() << "no " << name;
        return {0, 0};
    }
    // Holds a button until `done` or `seconds` have passed; true when `done` came.
    template <class F>
    bool Hold(const std::string& button, float seconds, F&& done) {
        // The point is looked up once, so the release lands exactly where the press did even if
        // the button has moved on screen meanwhile.
        const Vector2 at = Button(button);
        finger.Down(at);
        const bool ok = h.RunUntil(done, seconds);
        // The finger is lifted whether or not the condition came, so no press leaks into the next
        // hold. The extra frame gives the release time to be handled.
        finger.Up(at);
        h.Step();
        return ok;
    }
    float Tilt() const {
        // The body's rotation can run past a full turn. fmod keeps the sign and leaves less than
        // 360 either way, and the two shifts bring that into -180 to 180: 725 becomes 5, 190
        // becomes -170 and -350 becomes 10.
        float a = std::fmod(m->_chassis->Rotation(), 360.f);
        if (a > 180) a -= 360;
        if (a < -180) a += 360;
        return a;
    }
    bool OnTheGround(Transform* wheel) const {
        return wheel->Owner()->GetComponent<CircleCollider2D>()->IsTouchingLayers(m->_groundLayer);
    }
};
}  // namespace

TEST(DrivingHills, TheMotorWindsUpBrakesAndReversesOnlyWithGroundUnderTheRearWheel) {
    HillsFixture f;
    ASSERT_TRUE(f.OnTheGround(f.m->_rearWheel.Get()));
    struct Case {
        const char* name;
        // 1 holds drive, -1 holds reverse and 0 is neither. Driving forward is a negative motor
        // speed.
        int axis;
        float from, to;  // motor speed before and after one 0.02 s step (degrees per second)
        bool airborne;
    };
    // Driving changes the speed by 16 per step, which is 800 per second, so full speed from rest
    // takes 50 steps. Reversing and braking change it by 12 per step, so -800 becomes -788. Rows
    // that leave out the last value are on the ground.
    const Case cases[] = {
        {"drive from rest", 1, 0, -16},
        {"drive at full speed stays there", 1, -800, -800},
        {"drive while backing up stops the wheels first", 1, 800, 0},
        {"reverse from rest", -1, 0, 12},
        {"reverse at full speed stays there", -1, 800, 800},
        {"reverse while driving", -1, -800, -788},
        {"let go while driving brakes", 0, -800, -788},
        {"let go while backing up brakes too, it does not lock", 0, 800, 788},
        {"let go at rest stays at rest", 0, 0, 0},
        {"in the air the motor keeps its speed", 1, 0, 0, true},
        {"in the air letting go keeps it too", 0, -800, -800, true},
    };
    // With the simulation off the car does not fall while it is lifted, and the direct FixedUpdate
    // call below is the single step each case measures.
    Physics2D::autoSimulation = false;
    Transform* course = f.m->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float lift = c.airborne ? 3.f : 0.f;
        // Chassis and wheels move by the same vector along the course's own up direction, so their
        // positions relative to each other stay as they were. The same vector is taken off after
        // the checks, so every case starts from the same place.
        for (Transform* t : {f.m->_chassis->GetTransform(), f.m->_rearWheel.Get(), f.m->_frontWheel.Get()})
            t->SetPosition(t->Position() + course->TransformDirection({0, lift, 0}));
        f.m->_rearJointMotor.motorSpeed = c.from;
        f.m->SetHorizontalAxisValue(c.axis);
        f.m->FixedUpdate();
        EXPECT_FLOAT_EQ(f.m->_rearJointMotor.motorSpeed, c.to);
        EXPECT_EQ(f.m->_rearWheelJoint->motor, f.m->_rearJointMotor) << "the rear motor drives both wheels";
        EXPECT_EQ(f.m->_frontWheelJoint->motor, f.m->_rearJointMotor);
        for (Transform* t : {f.m->_chassis->GetTransform(), f.m->_rearWheel.Get(), f.m->_frontWheel.Get()})
            t->SetPosition(t->Position() - course->TransformDirection({0, lift, 0}));
    }
    Physics2D::autoSimulation = true;
}

TEST(DrivingHills, HoldingTheButtonsDrivesTheWholeCourseToTheFlag) {
    HillsFixture f;
    auto* hint = f.activity->GetComponent<DrivingHandHint>();
    EXPECT_TRUE(hint->IsShowing()) << "the hand shows the drive button as the drive begins";
    const float start = f.m->ChassisX();
    // Backing up first: the car goes back, the hedge at the start stops it.
    f.Hold("ReverseButton", 3, [] { return false; });
    EXPECT_LT(f.m->ChassisX(), start - 0.5f);
    EXPECT_GT(f.m->ChassisX(), -4.2f) << "the hedge holds the car on the course";
    EXPECT_FALSE(hint->IsShowing());
    float maxTilt = 0;
    ASSERT_TRUE(f.Hold("DriveButton", 60,
                       [&] {
                           // The tilt is sampled each time the condition is evaluated, so the
                           // steepest moment of the drive is caught and not just the tilt at the
                           // flag.
                           maxTilt = std::max(maxTilt, std::fabs(f.Tilt()));
                           return f.m->IsFinished();
                       }))
        << "stuck at x " << f.m->ChassisX();
    std::printf("hills: flag reached, steepest tilt %.1f degrees\n", maxTilt);
    EXPECT_EQ(f.m->RightingCount(), 0) << "the course is driven without help";
    EXPECT_LT(maxTilt, 60);
    // These two seconds let the car come to rest, and would also reveal a finish that is raised
    // more than once.
    f.h.Advance(2);
    EXPECT_EQ(f.finishes, 1);
    EXPECT_NEAR(f.m->ChassisX(), f.m->_finishX, 1.5f) << "the car stops by its flag";
    EXPECT_LT(std::fabs(f.Tilt()), 10);
    EXPECT_EQ(f.h.CountLogged("Game Ended: Driving_Hills"), 1);
    // After the flag the buttons no longer drive.
    const float at = f.m->ChassisX();
    f.Hold("DriveButton", 2, [] { return false; });
    EXPECT_NEAR(f.m->ChassisX(), at, 0.2f);
}

TEST(DrivingHills, ACarOnItsRoofIsSetBackOnItsWheelsAndDrivesOn) {
    HillsFixture f;
    Transform* course = f.m->GetTransform();
    Transform* chassis = f.m->_chassis->GetTransform();
    // The wheels' places are taken in chassis space while the car still stands upright. Converting
    // them back after the chassis has been moved and turned puts each wheel where its joint
    // expects it; moving the chassis alone would tear the car apart.
    const Vector3 rear = chassis->InverseTransformPoint(f.m->_rearWheel->Position());
    const Vector3 front = chassis->InverseTransformPoint(f.m->_frontWheel->Position());
    // Dropped upside down on the flat between the first two humps.
    chassis->SetPosition(course->TransformPoint({14, 1.5f, 0}));
    chassis->SetEulerAngles({0, 0, 180});
    f.m->_rearWheel->SetPosition(chassis->TransformPoint(rear));
    f.m->_frontWheel->SetPosition(chassis->TransformPoint(front));
    f.h.Advance(1);
    // Upside down can read as nearly 180 or nearly -180, so the absolute value is compared.
    EXPECT_GT(std::fabs(f.Tilt()), 150) << "it lies on its roof";
    EXPECT_EQ(f.m->RightingCount(), 0);
    // Together with the check above, this puts the righting between 1 and 3 seconds after the
    // drop, and the count of 1 shows that it is not repeated.
    f.h.Advance(2);
    EXPECT_EQ(f.m->RightingCount(), 1);
    EXPECT_LT(std::fabs(f.Tilt()), 15);
    // The car is set down ahead of where it lay, by the manager's righting advance.
    EXPECT_NEAR(f.m->ChassisX(), 14 + f.m->_rightingAdvance, 0.7f);
    EXPECT_TRUE(f.OnTheGround(f.m->_rearWheel.Get()) && f.OnTheGround(f.m->_frontWheel.Get()));
    EXPECT_TRUE(f.Hold("DriveButton", 40, [&] { return f.m->IsFinished(); }));
    EXPECT_EQ(f.m->RightingCount(), 1);
}

TEST(DrivingHills, ACarHeldAgainstWhatItCannotClimbIsHelpedOverIt) {
    HillsFixture f;
    // A wall on the first flat, far taller than the wheels can climb.
    SceneObject* wall = SceneObject::Create("Wall", f.m->GetTransform());
    wall->SetLayer(9);
    // Centred at 1.5 with a height of 3, the wall reaches from 0 to 3 above the course's origin
    // line, and its width of 0.4 covers x from 1.8 to 2.2.
    wall->GetTransform()->SetLocalPosition({2, 1.5f, 0});
    wall->AddComponent<BoxCollider2D>()->size = {0.4f, 3};
    EXPECT_FALSE(f.Hold("DriveButton", 2.5f, [] { return false; }));
    EXPECT_LT(f.m->ChassisX(), 2) << "the wall holds it";
    EXPECT_EQ(f.m->RightingCount(), 0) << "not before the child has held on for a while";
    ASSERT_TRUE(f.Hold("DriveButton", 60, [&] { return f.m->IsFinished(); }))
        << "stuck at " << f.m->ChassisX();
    EXPECT_GE(f.m->RightingCount(), 1) << "helped on, perhaps more than once over a thin wall";
}
