#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Affine2D.h"
#include "platform/physics/ContactFilter2D.h"

class b2Body;
class b2Fixture;
class Rigidbody2D;
struct ShapeSet;

struct ColliderDistance2D {
    Vector2 pointA{0, 0};  // on this collider
    Vector2 pointB{0, 0};  // on the other
    Vector2 normal{0, 0};  // from A towards B
    float distance = 0;    // 0 when they overlap (no penetration depth is measured)
    bool isOverlapped = false;
    bool isValid = false;  // false when either side has no shape (disabled, scaled to zero)
};

// What the kinds of 2D collider share. A collider follows its transform: world position, z
// rotation and scale (negative too) as the x/y projection of its world matrix. One without a
// rigidbody in its parent chain is a static Box2D body of its own; one with a rigidbody is a set
// of fixtures on that body. The shape fields (offset here, size, radius, points in the kinds) are
// plain members that may be changed at any time; the next query or physics step picks them up.
//
// A collider that has collapsed (scale zero on x or y, no size, turned edge-on) has no shape
// until its transform gives it an area again: queries do not find it and its pairs end.
class Collider2D : public Component {
public:
    Vector2 offset{0, 0};
    bool isTrigger = false;
    float density =
        1;  // with its neighbours on the body, it sets the mass when the rigidbody asks for auto mass
    float friction = 0.4f;
    float bounciness = 0;

    static void Reflect(ClassBuilder<Collider2D>& t);

    // World axis-aligned box around the shape; a zero-size box at the object when it has none.
    Rect Bounds() const;
    Rigidbody2D* AttachedRigidbody() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Closest points between the two shapes.
    ColliderDistance2D Distance(const Collider2D* other) const;
    // Whether the shapes touch now, with Box2D's contact skin (a body resting on another
    // touches it). Colliders on the same rigidbody never touch.
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = ~0) const;
    // Every collider overlapping this one that passes the filter, front-most first (see
    // Physics2D); this collider and colliders on its rigidbody are left out. Returns the count.
    int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;

    bool CompareTag(const std::string& tag) const;
    int Layer() const;  // the object's layer; an out-of-range one counts as 0
    // False while the collider is disabled, inactive, collapsed or on a rigidbody that is not simulated.
    bool HasShape() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    // The kind's shapes in the body's frame (`toBody` maps collider space there, offset not applied).
    virtual void BuildShapes(const Affine2D& toBody, ShapeSet& out) = 0;
    // The kind's shape values, so a change to any of them rebuilds the fixtures.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;

private:
    friend class PhysicsWorld;

    // The Box2D side. A copied collider (Instantiate) starts with none of it.
    struct Link {
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }

        b2Body* ownBody = nullptr;  // the static body of a collider without a rigidbody
        b2Body* body = nullptr;     // where the fixtures are: ownBody or the rigidbody's
        std::vector<b2Fixture*> fixtures;
        Ref<Rigidbody2D> rigidbody;
        Affine2D toBody;
        std::vector<float> key;
        uint32_t transformVersion = 0;
        uint32_t structureVersion = 0;
        uint32_t filterVersion = 0;
        int layer = -1;
        float z = 0;
        uint64_t serial = 0;  // order of first registration: ties in query order, pair identity
        bool registered = false;
    };
    Link _link;
};
