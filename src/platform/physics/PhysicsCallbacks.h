#pragma once

class Collider2D;

// Contact callbacks for components. A component that wants them inherits this beside Component
// (`class Soap : public Component, public PhysicsCallbacks`) and overrides what it needs; the
// argument is always the other collider.
//
// Who hears: every such component on the object of each collider, and on the object of the
// collider's attached rigidbody when that is another object (a parent). Components hear them
// while their object is active, whether or not the component itself is enabled, so a disabled
// behaviour can switch itself back on in response; objects waiting to be destroyed hear nothing.
//
// Triggers: any overlapping pair in which at least one collider is a trigger raises them. No
// rigidbody is needed on either side, so colliders moved by tweens or by setting transforms
// raise them too. Pairs on the same object or the same rigidbody never do, and layers whose
// collision is ignored (Physics2D::IgnoreLayerCollision) do not either.
// Collisions: pairs of non-trigger colliders that Box2D finds touching (so at least one side has
// a dynamic rigidbody).
//
// When: after each physics step, enter for new pairs, stay for pairs that go on, exit for pairs
// that ended. Disabling or destroying a collider, or deactivating its object, raises exit for its
// pairs at once. Callbacks may destroy objects, move colliders and query; events whose colliders
// are gone by then are dropped.
class PhysicsCallbacks {
public:
    virtual ~PhysicsCallbacks() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D* /*other*/) {}
    virtual void OnCollisionStay2D(Collider2D* /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D* /*other*/) {}
};
