/*
 * Builds a Box2D wheel joint and applies its motor and suspension settings. CreateJoint fixes
 * bodies, anchors and axis, then calls Apply for the rest; Apply sets stiffness, damping and the
 * limit switch on either path, so it can run again on a joint that had other settings. The readers
 * return 0 while there is no joint.
 */
#include "platform/physics/WheelJoint2D.h"
#include "platform/physics/B2Convert.h"

#include <box2d/box2d.h>

#include "platform/core/Time.h"
#include "platform/physics/Affine2D.h"

void WheelJoint2D::Reflect(ClassBuilder<WheelJoint2D>& t) {
    t.Base<Joint2D>()
        .Field("suspension", &WheelJoint2D::suspension)
        .Field("useMotor", &WheelJoint2D::useMotor)
        .Field("motor", &WheelJoint2D::motor);
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                                   Vector2 localAnchorB) {
    b2WheelJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToB2(localAnchorA);
    def.localAnchorB = ToB2(localAnchorB);
    float angle = suspension.angle * Mathf::Deg2Rad;
    // The angle is a world direction at creation, turned into bodyA's frame so that the axis then
    // follows that body. 90 degrees gives (0, 1) before the turn.
    def.localAxisA = bodyA->GetLocalVector(b2Vec2(std::cos(angle), std::sin(angle)));
    def.collideConnected = enableCollision;
    b2Joint* joint = world.CreateJoint(&def);
    Apply(joint);
    return joint;
}

void WheelJoint2D::Apply(b2Joint* joint) {
    auto* w = static_cast<b2WheelJoint*>(joint);
    w->EnableMotor(useMotor);
    w->SetMotorSpeed(motor.motorSpeed * Mathf::Deg2Rad);
    w->SetMaxMotorTorque(std::max(0.f, motor.maxMotorTorque));
    if (suspension.frequency > 0) {
        float stiffness, damping;
        // Stiffness and damping are derived from the two bodies' masses, so the same frequency
        // gives larger values for heavier bodies.
        b2LinearStiffness(stiffness, damping, suspension.frequency, std::max(0.f, suspension.dampingRatio),
                          w->GetBodyA(), w->GetBodyB());
        w->SetStiffness(stiffness);
        w->SetDamping(damping);
        w->EnableLimit(false);
    } else {
        // Box2D's wheel joint with no spring slides freely; a rigid suspension is a closed limit.
        w->SetStiffness(0);
        w->SetDamping(0);
        w->SetLimits(0, 0);
        w->EnableLimit(true);
    }
}

float WheelJoint2D::JointSpeed() const {
    auto* w = static_cast<b2WheelJoint*>(BoxJoint());
    return w ? w->GetJointAngularSpeed() * Mathf::Rad2Deg : 0;
}

float WheelJoint2D::JointTranslation() const {
    auto* w = static_cast<b2WheelJoint*>(BoxJoint());
    return w ? w->GetJointTranslation() : 0;
}

float WheelJoint2D::MotorTorque() const {
    auto* w = static_cast<b2WheelJoint*>(BoxJoint());
    // Box2D wants the inverse step, 50 for a step of 0.02; the check avoids dividing by zero.
    return w && Time::FixedDeltaTime() > 0 ? w->GetMotorTorque(1.f / Time::FixedDeltaTime()) : 0;
}
