/*
 * Makes a Box2D revolute joint from the hinge's fields and refreshes its motor and limits through
 * Apply. Fields are in degrees and Box2D works in radians, so values are converted on the way in
 * and back on the way out.
 */
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/B2Convert.h"

#include <box2d/box2d.h>

#include "platform/physics/Affine2D.h"

void HingeJoint2D::Reflect(ClassBuilder<HingeJoint2D>& t) {
    t.Base<Joint2D>()
        .Field("useMotor", &HingeJoint2D::useMotor)
        .Field("motor", &HingeJoint2D::motor)
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("limits", &HingeJoint2D::limits);
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                                   Vector2 localAnchorB) {
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = ToB2(localAnchorA);
    def.localAnchorB = ToB2(localAnchorB);
    // Makes the present pose angle zero: bodies at 30 and 75 degrees give a reference of 45, so
    // limits and JointAngle count from there.
    def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    def.collideConnected = enableCollision;
    b2Joint* joint = world.CreateJoint(&def);
    Apply(joint);
    return joint;
}

void HingeJoint2D::Apply(b2Joint* joint) {
    auto* h = static_cast<b2RevoluteJoint*>(joint);
    h->EnableMotor(useMotor);
    h->SetMotorSpeed(motor.motorSpeed * Mathf::Deg2Rad);
    h->SetMaxMotorTorque(std::max(0.f, motor.maxMotorTorque));
    // Box2D needs lower <= upper, so swapped limits are sorted: min 30, max -10 becomes -10..30.
    float lo = std::min(limits.min, limits.max) * Mathf::Deg2Rad;
    float hi = std::max(limits.min, limits.max) * Mathf::Deg2Rad;
    if (h->GetLowerLimit() != lo || h->GetUpperLimit() != hi) h->SetLimits(lo, hi);
    h->EnableLimit(useLimits);
}

float HingeJoint2D::JointAngle() const {
    auto* h = static_cast<b2RevoluteJoint*>(BoxJoint());
    // Reads 0 while no Box2D joint exists.
    return h ? h->GetJointAngle() * Mathf::Rad2Deg : 0;
}

float HingeJoint2D::JointSpeed() const {
    auto* h = static_cast<b2RevoluteJoint*>(BoxJoint());
    return h ? h->GetJointSpeed() * Mathf::Rad2Deg : 0;
}
