#pragma once
#include "platform/physics/Joint2D.h"
#include "platform/physics/JointTypes.h"

// The connected body turns about the anchor, optionally within limits and driven by a motor.
class HingeJoint2D : public Joint2D {
public:
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;

    static void Reflect(ClassBuilder<HingeJoint2D>& t);

    float JointAngle() const;  // degrees, relative to the angle when the joint was made
    float JointSpeed() const;  // degrees per second

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                         Vector2 localAnchorB) override;
    void Apply(b2Joint* joint) override;
};
