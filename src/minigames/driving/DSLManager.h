#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/physics/JointTypes.h"

class CircleCollider2D;
class Rigidbody2D;
class WheelJoint2D;

// The single-lane car: a chassis on two motorised wheel joints over hilly ground. Holding the
// drive button (HorizontalAxisValue +1) winds the motors up towards full speed forwards, the
// reverse button (-1) backwards, and letting go brakes them towards a stop; the motors change
// only while the rear wheel has ground under it. The drawn wheels follow the physics wheels.
//
// A toddler's run always ends: a car left on its roof or its side, or one that makes no headway
// while the child holds a button, is set back on its wheels a little further on, and crossing
// `_finishX` ends the drive once.
class DSLManager : public Component {
public:
    Ref<WheelJoint2D> _rearWheelJoint, _frontWheelJoint;
    Ref<Transform> _rearWheel, _frontWheel;
    Ref<CircleCollider2D> _rearWheelCollider;
    Ref<Transform> _rearWheelGraphics, _frontWheelGraphics;
    float _acceleration = 800;
    float _deceleration = -600;
    float _maxSpeed = 800;
    float _wheelSize = 1;
    int _groundLayer = ~0;
    int HorizontalAxisValue = 0;
    JointMotor2D _rearJointMotor, _frontJointMotor;
    float _lastX = 0;

    // The chassis, set upright when it needs help.
    Ref<Rigidbody2D> _chassis;
    // Along the course, in this object's space, as ChassisX.
    float _finishX = 1e6f;
    // How long the car may lie on its roof or make no headway before it is helped up.
    float _rightingDelay = 1.5f;
    float _stuckDelay = 3;
    // Where a helped car is put: this far ahead of where it lay and this high above the ground.
    float _rightingAdvance = 1.5f;
    float _rightingHeight = 1.2f;
    ::Event<> OnFinish;
    ::Event<> OnRighted;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // Bound to the hold buttons: +1 forwards, -1 backwards, 0 let go.
    void SetHorizontalAxisValue(int value);
    // Bound to a touch anywhere else on the screen: the car gives a little hop (from the ground only).
    void Bounce();
    float _bounceImpulse = 4;
    // Sets the car on its wheels above the ground at x (along the course, in this object's space).
    void RightAt(float x);

    bool IsFinished() const { return _finished; }
    int RightingCount() const { return _rightings; }
    float ChassisX() const;

    static void Reflect(ClassBuilder<DSLManager>& t);

private:
    void StepMotor(float dt);
    void WatchForTrouble(float dt);

    Vector3 _rearOffset{0, 0, 0}, _frontOffset{0, 0, 0};  // the wheels in the chassis' space
    float _upsideDownFor = 0;
    float _stuckFor = 0;
    float _stuckFromX = 0;
    bool _finished = false;
    int _rightings = 0;
};
