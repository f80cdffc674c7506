#pragma once
#include "platform/physics/Joint2D.h"
#include "platform/physics/JointTypes.h"

// A wheel (the connected body) on a spring along `suspension.angle`, free to turn, optionally
// driven by a motor. Motor speeds are degrees per second (Box2D wants radians; converted here).
class WheelJoint2D : public Joint2D {
public:
    JointSuspension2D suspension;
    bool useMotor = false;
    JointMotor2D motor;

    static void Reflect(ClassBuilder<WheelJoint2D>& t);

    float JointSpeed() const;        // degrees per second of the wheel relative to this body
    float JointTranslation() const;  // along the suspension axis
    float MotorTorque() const;       // applied in the last step

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                         Vector2 localAnchorB) override;
    void Apply(b2Joint* joint) override;
};
