#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
class b2World;
class Collider2D;
class Joint2D;
class Rigidbody2D;

// The engine side of 2D physics, behind Physics2D and the components: the Box2D world, the live
// colliders, bodies and joints, bringing Box2D up to date with the transforms, stepping, and the
// contact pairs behind the callbacks. Not for game code.
class PhysicsWorld {
public:
    static b2World& Box();

    static void Add(Collider2D* c);
    static void Remove(Collider2D* c, bool raiseExits = true);
    static void Add(Rigidbody2D* rb);
    static void Remove(Rigidbody2D* rb);
    static void Add(Joint2D* j);
    static void Remove(Joint2D* j);

    // Transforms and settings -> Box2D, for every collider, body and joint. Cheap when nothing
    // changed; every query runs it first.
    static void Sync();
    // Makes the body of a rigidbody now (forces and velocities set before the first step).
    static b2Body* EnsureBody(Rigidbody2D* rb);
    // One step of `dt` seconds, then the callbacks it raised.
    static void Step(float dt);

    static void LayerMatrixChanged();
    static bool LayersCollide(int a, int b);
    static uint32_t& LayerRow(int layer);

    static Collider2D* Owner(const b2Fixture* f);
    // Front-most first: smaller world z (nearer the camera), then the newer collider.
    static bool FrontFirst(const Collider2D* a, const Collider2D* b);
    static void SortFrontFirst(std::vector<Collider2D*>& list);
    static const std::vector<b2Fixture*>& Fixtures(const Collider2D* c);
    static b2Body* BodyOf(const Collider2D* c);

    static void Reset();

private:
    static void SyncBody(Rigidbody2D* rb);
    static void SyncCollider(Collider2D* c);
    static void SyncJoint(Joint2D* j);
    static void ApplyMass(Rigidbody2D* rb);
    static void CreateFixtures(Collider2D* c);
    static void DropFixtures(Collider2D* c);
    static void DestroyBody(Rigidbody2D* rb);
    static void DestroyJoint(Joint2D* j);
    static void UpdatePairs();
    static void Dispatch();
};
