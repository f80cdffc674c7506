#pragma once
#include <cstdint>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
ENUM_NAMES(RigidbodyType2D, {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
           {"Static", RigidbodyType2D::Static})

enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7
};
ENUM_NAMES(RigidbodyConstraints2D, {"None", RigidbodyConstraints2D::None},
           {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
           {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
           {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
           {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
           {"FreezeAll", RigidbodyConstraints2D::FreezeAll})

enum class ForceMode2D { Force, Impulse };

// A Box2D body for the colliders on this object and its children (the nearest rigidbody up the
// chain takes them). Dynamic bodies are moved by the simulation and write their position and z
// rotation back to the transform after each step; setting the transform moves the body there
// (a teleport). Kinematic bodies move by their velocity or MovePosition; static ones do not move.
// Angles are in degrees, angular velocities in degrees per second.
//
// The settings are plain members read before every step. Without `useAutoMass` the body weighs
// `mass`, spread as its colliders' shapes say; with it, the colliders' densities decide.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    bool useAutoMass = false;
    float drag = 0;  // linear damping
    float angularDrag = 0.05f;
    // Off (or the component disabled): no body at all, and its colliders are not found by anything.
    bool simulated = true;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;

    static void Reflect(ClassBuilder<Rigidbody2D>& t);

    bool FreezeRotation() const;
    void SetFreezeRotation(bool freeze);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 Position() const;  // of the body (the transform's x/y after a step)
    float Rotation() const;    // degrees
    // Moves there over the next physics step, pushing what is in the way (kinematic bodies).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // The mass Box2D uses (from the densities with useAutoMass).
    float EffectiveMass() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

private:
    friend class PhysicsWorld;
    b2Body* EnsureBody() const;

    struct Link {
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }

        b2Body* body = nullptr;
        uint32_t transformVersion = 0;
        Vector2 pose{0, 0};  // what the body and the transform last agreed on
        float angle = 0;     // radians
        bool massDirty = true;
        bool moving = false, turning = false;
        Vector2 moveTarget{0, 0};
        float turnTarget = 0;  // radians
        Vector2 heldVelocity{0, 0};
        float heldAngular = 0;
        bool registered = false;
        bool warnedBadPose = false;
    };
    // Values set before the body exists, handed to it when it is made.
    Vector2 _velocity{0, 0};
    float _angularVelocity = 0;
    mutable Link _link;
};
