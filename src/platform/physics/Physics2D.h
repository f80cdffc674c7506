#pragma once
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactFilter2D.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;

// 2D physics over Box2D: settings, the layer collision matrix, and queries. The world steps once
// per fixed step (Time::FixedDeltaTime) in the frame's physics phase, then raises the contact
// callbacks (see PhysicsCallbacks.h).
//
// Every query first brings Box2D up to date with the transforms, so objects moved by tweens or
// by code this frame are found where they are now. Results of the "All" queries are front-most
// first: smaller world z first (the camera looks along +z), then the newer collider (the one
// first enabled later). Queries by layer mask take trigger colliders when queriesHitTriggers is on; those
// with a ContactFilter2D follow the filter. Disabled colliders, inactive objects, collapsed
// shapes (scale 0) and bodies that are not simulated are never found.
class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity;               // (0, -9.81) by default
    static bool queriesHitTriggers;       // true by default
    static bool queriesStartInColliders;  // a ray starting inside a collider hits it at distance 0
    static bool autoSimulation;           // off: the frame loop does not step; call Simulate
    static int velocityIterations;
    static int positionIterations;

    // Layers a and b collide by default; ignoring stops contacts and trigger callbacks between them.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);

    // One step of `dt` seconds and its callbacks.
    static void Simulate(float dt);
    // One fixed step of the frame loop (nothing while autoSimulation is off).
    static void FixedStep();
    static void ResetSettings();
    // Transforms -> Box2D now (queries do it themselves).
    static void SyncTransforms();

    // Hit test for pointer events: every collider under `worldPoint`, front-most first.
    // The event system sorts the hits again by renderer order; this order breaks its ties.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint, int layerMask = DefaultRaycastLayers,
                                                    float minDepth = -Infinity, float maxDepth = Infinity);
    static Collider2D* OverlapPoint(Vector2 worldPoint, int layerMask = DefaultRaycastLayers,
                                    float minDepth = -Infinity, float maxDepth = Infinity);
    static int OverlapPoint(Vector2 worldPoint, const ContactFilter2D& filter,
                            std::vector<Collider2D*>& results);

    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = DefaultRaycastLayers,
                                                     float minDepth = -Infinity, float maxDepth = Infinity);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = DefaultRaycastLayers,
                                     float minDepth = -Infinity, float maxDepth = Infinity);
    static int OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results);

    // A box of `size` centred at `center`, turned by `angle` degrees.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers,
                                                  float minDepth = -Infinity, float maxDepth = Infinity);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                  int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                  float maxDepth = Infinity);
    static int OverlapBox(Vector2 center, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results);

    // Colliders overlapping `collider` (itself and colliders on its rigidbody left out).
    static int OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results);

    // The first collider along the ray, or an empty hit. `direction` need not be unit length.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                float maxDepth = Infinity);
    // Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers,
                                                float minDepth = -Infinity, float maxDepth = Infinity);
    static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& results, float distance = Infinity);
};
