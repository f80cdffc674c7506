/*
 * Drives a two-wheeled car through the motors of its wheel joints, sets it upright when it
 * overturns or gets stuck, and reports the finish. SetHorizontalAxisValue only stores a direction;
 * FixedUpdate turns it into a motor speed, then looks for trouble, then checks the finish.
 * Progress is measured in this object's own space through ChassisX, while raycasts and placements
 * use world coordinates. Start has to run before RightAt, because it records where the wheels sit
 * on the chassis. LateUpdate makes the wheel graphics follow the wheels.
 */
#include "minigames/driving/DSLManager.h"

#include <algorithm>
#include <cmath>

#include "minigames/driving/SignedDegrees.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

void DSLManager::Reflect(ClassBuilder<DSLManager>& t) {
    // The range of _deceleration is zero or below: StepMotor subtracts it to reverse and uses its
    // size to brake.
    t.Field("_rearWheelJoint", &DSLManager::_rearWheelJoint)
        .Field("_frontWheelJoint", &DSLManager::_frontWheelJoint)
        .Field("_rearWheel", &DSLManager::_rearWheel)
        .Field("_frontWheel", &DSLManager::_frontWheel)
        .Field("_rearWheelCollider", &DSLManager::_rearWheelCollider)
        .Field("_rearWheelGraphics", &DSLManager::_rearWheelGraphics)
        .Field("_frontWheelGraphics", &DSLManager::_frontWheelGraphics)
        .Field("_acceleration", &DSLManager::_acceleration)
        .Range(0, 100000)
        .Field("_deceleration", &DSLManager::_deceleration)
        .Range(-100000, 0)
        .Field("_maxSpeed", &DSLManager::_maxSpeed)
        .Range(0, 100000)
        .Field("_wheelSize", &DSLManager::_wheelSize)
        .Field("_groundLayer", &DSLManager::_groundLayer)
        .Field("_chassis", &DSLManager::_chassis)
        .Field("_finishX", &DSLManager::_finishX)
        .Field("_rightingDelay", &DSLManager::_rightingDelay)
        .Seconds(60)
        .Field("_stuckDelay", &DSLManager::_stuckDelay)
        .Seconds(60)
        .Field("_rightingAdvance", &DSLManager::_rightingAdvance)
        .Range(0, 20)
        .Field("_rightingHeight", &DSLManager::_rightingHeight)
        .Range(0, 20)
        .Field("OnFinish", &DSLManager::OnFinish)
        .Field("OnRighted", &DSLManager::OnRighted)
        .Field("_bounceImpulse", &DSLManager::_bounceImpulse)
        .Range(0, 100)
        .Method("SetHorizontalAxisValue", &DSLManager::SetHorizontalAxisValue)
        .Method("Bounce", &DSLManager::Bounce);
}

namespace {

Rigidbody2D* BodyOf(const Ref<Transform>& t) {
    return t ? t->Owner()->GetComponent<Rigidbody2D>() : nullptr;
}
}  // namespace

void DSLManager::Start() {
    // Both joints sit on the chassis, so content cannot tell them apart by path: each is known
    // by the wheel it holds.
    if (_chassis && (!_rearWheelJoint || !_frontWheelJoint)) {
        for (WheelJoint2D* j : _chassis->Owner()->GetComponents<WheelJoint2D>()) {
            if (j->connectedBody.Get() == BodyOf(_rearWheel)) _rearWheelJoint = j;
            if (j->connectedBody.Get() == BodyOf(_frontWheel)) _frontWheelJoint = j;
        }
    }
    if (_rearWheelJoint) _rearJointMotor = _rearWheelJoint->motor;
    if (_frontWheelJoint) _frontJointMotor = _frontWheelJoint->motor;
    if (_chassis) {
        Transform* c = _chassis->GetTransform();
        // These offsets are taken while the car stands as it was laid out; RightAt uses them to
        // put the wheels back in place.
        if (_rearWheel) _rearOffset = c->InverseTransformPoint(_rearWheel->Position());
        if (_frontWheel) _frontOffset = c->InverseTransformPoint(_frontWheel->Position());
        _stuckFromX = ChassisX();
    }
    if (_rearWheel) _lastX = _rearWheel->Position().x;
}

// Measured in this object's space, so _finishX and the righting distance hold wherever the course
// is placed.
float DSLManager::ChassisX() const {
    return _chassis ? GetTransform()->InverseTransformPoint(_chassis->GetTransform()->Position()).x : 0;
}

void DSLManager::SetHorizontalAxisValue(int value) {
    // After the finish the buttons no longer drive: the car stays where it was celebrated.
    HorizontalAxisValue = _finished ? 0 : std::clamp(value, -1, 1);
    // A new press gets the full _stuckDelay, counted from where the car is now.
    _stuckFor = 0;
    _stuckFromX = ChassisX();
}

void DSLManager::FixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    StepMotor(dt);
    WatchForTrouble(dt);
    if (!_finished && _chassis && ChassisX() >= _finishX) {
        // Set before OnFinish, so the event fires once and a listener that sets the axis already
        // gets 0.
        _finished = true;
        HorizontalAxisValue = 0;
        // The wheels hold still, so the car stops at its flag rather than rolling on past it.
        _rearJointMotor.motorSpeed = 0;
        OnFinish.Invoke();
    }
}

void DSLManager::StepMotor(float dt) {
    float& speed = _rearJointMotor.motorSpeed;
    // In the air the speed stays as it was, though the joints below still receive it.
    if (_rearWheelCollider && _rearWheelCollider->IsTouchingLayers(_groundLayer)) {
        if (HorizontalAxisValue > 0) {
            // Negative speed drives forward. With an _acceleration of 1000 and a step of 0.02
            // seconds, -100 becomes -120, down to -_maxSpeed at most. The upper bound of 0 ends a
            // backward spin at once.
            speed = std::clamp(speed - _acceleration * dt, -_maxSpeed, 0.f);
        } else if (HorizontalAxisValue < 0) {
            // Subtracting the negative _deceleration raises the speed: at -1500 and 0.02 seconds,
            // -100 becomes -70, and later steps pass 0 into reverse.
            speed = std::clamp(speed - _deceleration * dt, -_maxSpeed, _maxSpeed);
        } else {
            // Letting go brakes towards a stop from either side; a car backing up does not
            // lock its wheels at once.
            const float brake = std::fabs(_deceleration) * dt;
            // Braking stops at exactly 0: with a brake of 30, a speed of -20 becomes 0 and not 10.
            speed = speed < 0 ? std::min(speed + brake, 0.f) : std::max(speed - brake, 0.f);
        }
    }
    for (WheelJoint2D* j : {_rearWheelJoint.Get(), _frontWheelJoint.Get()}) {
        if (!j) continue;
        j->useMotor = true;
        // Both joints get the rear motor, so one speed turns both wheels.
        j->motor = _rearJointMotor;
    }
}

void DSLManager::WatchForTrouble(float dt) {
    if (!_chassis || _finished) return;
    // A car on its side at 90 degrees does not count as overturned, and one step back within 100
    // sets the clock to zero.
    const bool overturned = std::fabs(SignedDegrees(_chassis->Rotation())) > 100;
    _upsideDownFor = overturned ? _upsideDownFor + dt : 0;
    // From a mark of 10, a car held forward at 10.2 keeps the clock running; at 10.4 the clock
    // restarts and 10.4 becomes the mark.
    if (HorizontalAxisValue > 0 && ChassisX() - _stuckFromX < 0.3f) {
        _stuckFor += dt;
    } else {
        _stuckFor = 0;
        _stuckFromX = ChassisX();
    }
    if (_upsideDownFor >= _rightingDelay || _stuckFor >= _stuckDelay) RightAt(ChassisX() + _rightingAdvance);
}

void DSLManager::Bounce() {
    // The rear wheel has to touch the ground, so repeated calls in the air add no height.
    if (!_chassis || !_rearWheelCollider || !_rearWheelCollider->IsTouchingLayers(_groundLayer)) return;
    _chassis->AddForce(Vector2{0, _bounceImpulse}, ForceMode2D::Impulse);
}

void DSLManager::RightAt(float x) {
    if (!_chassis) return;
    // The ground's height at x, from high above the whole course (physics works in the world).
    Transform* chassis = _chassis->GetTransform();
    const Vector3 above = GetTransform()->TransformPoint({x, 100, 0});
    // If the ray finds no ground, the chassis' own height stands in for it.
    float groundY = chassis->Position().y;
    const RaycastHit2D hit =
        Physics2D::Raycast({above.x, above.y}, {0, -1}, Physics2D::Infinity, _groundLayer);
    if (hit) groundY = hit.point.y;
    // The chassis' height over its wheels' lowest point, in the world.
    const float wheelDrop = chassis->Position().y - chassis->TransformPoint(_rearOffset).y;
    const float radius = _rearWheelCollider ? _rearWheelCollider->Bounds().height * 0.5f : 0.5f;
    // The drop is negative when the car lies upside down, so its size is used: ground 2,
    // _rightingHeight 1, radius 0.5 and a drop of -0.6 put the chassis at 4.1.
    chassis->SetPosition(
        {above.x, groundY + _rightingHeight + radius + std::fabs(wheelDrop), chassis->Position().z});
    // The chassis needs its new position and rotation before the wheels are placed, since their
    // points are computed from it.
    chassis->SetRotation(GetTransform()->Rotation());
    // Without this the bodies would carry their old speed and spin into the new place.
    auto still = [](Rigidbody2D* body) {
        if (!body) return;
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    };
    still(_chassis.Get());
    for (auto [wheel, offset] :
         {std::pair{_rearWheel.Get(), _rearOffset}, std::pair{_frontWheel.Get(), _frontOffset}}) {
        if (!wheel) continue;
        wheel->SetPosition(chassis->TransformPoint(offset));
        wheel->SetRotation(GetTransform()->Rotation());
        still(BodyOf(Ref<Transform>(wheel)));
    }
    _rearJointMotor.motorSpeed = 0;
    _upsideDownFor = 0;
    _stuckFor = 0;
    _stuckFromX = x;
    ++_rightings;
    OnRighted.Invoke();
}

void DSLManager::LateUpdate() {
    if (!_rearWheel) return;
    const float rearX = _rearWheel->Position().x;
    // Moving 0.1 to the right turns the graphics by -9 degrees; both wheels use the rear wheel's
    // travel.
    const float turn = -(rearX - _lastX) * 90;
    auto follow = [turn](const Ref<Transform>& graphics, const Ref<Transform>& wheel) {
        if (!graphics || !wheel) return;
        graphics->SetPosition({wheel->Position().x, wheel->Position().y, graphics->Position().z});
        Vector3 e = graphics->EulerAngles();
        e.z += turn;
        graphics->SetEulerAngles(e);
    };
    follow(_rearWheelGraphics, _rearWheel);
    follow(_frontWheelGraphics, _frontWheel);
    _lastX = rearX;
}
