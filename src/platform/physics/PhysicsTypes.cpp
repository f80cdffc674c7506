/*
 * Hands nine physics component types to ClassDB, each paired with its class name as a string, in
 * one call that keeps no state of its own.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/ClassDB.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

// The string is separate from the template argument, so renaming a C++ class leaves the registered
// name unchanged until the string is edited too.
void RegisterPhysicsTypes() {
    ClassDB::Define<BoxCollider2D>("BoxCollider2D");
    ClassDB::Define<CircleCollider2D>("CircleCollider2D");
    ClassDB::Define<Collider2D>("Collider2D");
    ClassDB::Define<EdgeCollider2D>("EdgeCollider2D");
    ClassDB::Define<HingeJoint2D>("HingeJoint2D");
    ClassDB::Define<Joint2D>("Joint2D");
    ClassDB::Define<PolygonCollider2D>("PolygonCollider2D");
    ClassDB::Define<Rigidbody2D>("Rigidbody2D");
    ClassDB::Define<WheelJoint2D>("WheelJoint2D");
}
