#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class b2Body;
class b2Joint;
class b2World;
class Rigidbody2D;

// What the joints share. A joint sits on an object with a Rigidbody2D and ties it to
// `connectedBody` (or to the world when that is empty). `anchor` is in this object's local space,
// `connectedAnchor` in the connected object's (in world space when connected to the world); with
// `autoConfigureConnectedAnchor` the connected anchor is computed so both meet where `anchor` is
// when the joint is made. The Box2D joint is made once both bodies exist and remade when an
// anchor or the connected body changes; live settings (motors, springs) apply before each step.
class Joint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor{0, 0};
    Vector2 connectedAnchor{0, 0};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    static void Reflect(ClassBuilder<Joint2D>& t);

    Rigidbody2D* AttachedRigidbody() const;
    bool IsConnected() const { return _link.joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    ~Joint2D() override;

protected:
    Joint2D() = default;
    Joint2D(const Joint2D&) = default;

    // Makes the Box2D joint between bodyA (this) and bodyB at the given local anchors.
    virtual b2Joint* CreateJoint(b2World& world, b2Body* bodyA, b2Body* bodyB, Vector2 localAnchorA,
                                 Vector2 localAnchorB) = 0;
    // Pushes the live settings into the joint.
    virtual void Apply(b2Joint* joint) = 0;
    b2Joint* BoxJoint() const { return _link.joint; }

private:
    friend class PhysicsWorld;

    struct Link {
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }

        b2Joint* joint = nullptr;
        // What the joint was made from; a change remakes it.
        b2Body* bodyA = nullptr;
        b2Body* bodyB = nullptr;
        Vector2 anchor{0, 0}, connectedAnchor{0, 0};
        bool collide = false, autoConfigure = true;
        bool warned = false;
        bool registered = false;
    };
    Link _link;
};
