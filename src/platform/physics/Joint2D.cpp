/*
 * Registers the joint with PhysicsWorld while it is enabled.
 */
#include "platform/physics/Joint2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

void Joint2D::Reflect(ClassBuilder<Joint2D>& t) {
    t.Field("connectedBody", &Joint2D::connectedBody)
        .Field("anchor", &Joint2D::anchor)
        .Field("connectedAnchor", &Joint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
        .Field("enableCollision", &Joint2D::enableCollision);
}

Joint2D::~Joint2D() {
    // Remove can run twice for one joint, in OnDisable and again here, so it must accept one
    // already removed. Nothing may call CreateJoint or Apply from here on, as the derived part is
    // gone.
    PhysicsWorld::Remove(this);
}

void Joint2D::OnEnable() {
    PhysicsWorld::Add(this);
}

void Joint2D::OnDisable() {
    PhysicsWorld::Remove(this);
}

Rigidbody2D* Joint2D::AttachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}
