/*
 * Forwards a component's motion calls to its Box2D body, which is obtained through PhysicsWorld.
 * Velocity setters, moves and forces ask EnsureBody for the body and skip it on null; velocities
 * are also kept in fields, whereas forces and move targets are lost without a body. Velocity,
 * AngularVelocity and IsAwake read the current link and do not request a body. Degrees are
 * converted to radians and back at this boundary.
 */
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/B2Convert.h"

#include <box2d/box2d.h>

#include "platform/physics/Affine2D.h"
#include "platform/physics/PhysicsWorld.h"

void Rigidbody2D::Reflect(ClassBuilder<Rigidbody2D>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("constraints", &Rigidbody2D::constraints)
        .Property("freezeRotation", &Rigidbody2D::SetFreezeRotation)
        .Property("velocity", &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::SetAngularVelocity)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep);
}

Rigidbody2D::~Rigidbody2D() {
    PhysicsWorld::Remove(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Add(this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::Remove(this);
}

// Const because readers such as Position may need the body made; the cast hands PhysicsWorld the
// mutable object.
b2Body* Rigidbody2D::EnsureBody() const {
    return PhysicsWorld::EnsureBody(const_cast<Rigidbody2D*>(this));
}

bool Rigidbody2D::FreezeRotation() const {
    return (static_cast<int>(constraints) & static_cast<int>(RigidbodyConstraints2D::FreezeRotation)) != 0;
}

// Changes only the rotation bit: clearing it in FreezeAll (7) leaves FreezePosition (3).
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    int c = static_cast<int>(constraints);
    int bit = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    constraints = static_cast<RigidbodyConstraints2D>(freeze ? c | bit : c & ~bit);
}

Vector2 Rigidbody2D::Velocity() const {
    return _link.body ? FromB2(_link.body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    // Stored before EnsureBody, so a body made by that call can start with the new value.
    _velocity = v;
    if (b2Body* b = EnsureBody()) b->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::AngularVelocity() const {
    return _link.body ? _link.body->GetAngularVelocity() * Mathf::Rad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (b2Body* b = EnsureBody()) b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::Position() const {
    if (b2Body* b = EnsureBody()) return FromB2(b->GetPosition());
    Vector3 p = GetTransform()->Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    // Box2D's angle is not wrapped: a turn and a half reads as 540.
    if (b2Body* b = EnsureBody()) return b->GetAngle() * Mathf::Rad2Deg;
    return GetTransform()->EulerAngles().z;
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!EnsureBody()) return;
    // Only records the target; the body is not moved here.
    _link.moving = true;
    _link.moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!EnsureBody()) return;
    _link.turning = true;
    _link.turnTarget = degrees * Mathf::Deg2Rad;
}

// An impulse changes the velocity at once, a force acts over the next step; `true` wakes a
// sleeping body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = EnsureBody();
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        b->ApplyForceToCenter(ToB2(force), true);
}

// A push off the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    b2Body* b = EnsureBody();
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        b->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = EnsureBody();
    if (!b) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const {
    return _link.body && _link.body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = EnsureBody()) b->SetAwake(true);
}

// Box2D also zeroes the velocities and pending forces of a body put to sleep.
void Rigidbody2D::Sleep() {
    if (b2Body* b = EnsureBody()) b->SetAwake(false);
}

float Rigidbody2D::EffectiveMass() const {
    PhysicsWorld::Sync();
    // Box2D reports 0 for a static or kinematic body; `mass` is the answer only without a body.
    return _link.body ? _link.body->GetMass() : mass;
}
