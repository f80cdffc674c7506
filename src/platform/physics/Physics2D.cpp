/*
 * Answers point, circle, box, collider and ray queries on the Box2D world, and passes stepping and
 * layer settings on to PhysicsWorld. Both ways of filtering are first turned into one Filter.
 * Overlap queries then sync the transforms, take candidate fixtures by bounding box, test them
 * exactly and return each collider once, front-most first. Rays go through Cast, which orders hits
 * by distance instead. The overlap calls that return a single collider run the whole query and
 * keep its first entry.
 */
#include "platform/physics/Physics2D.h"
#include "platform/physics/B2Convert.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeTests.h"

// ResetSettings repeats these starting values, so a changed default has to be edited in both
// places.
Vector2 Physics2D::gravity{0, -9.81f};
bool Physics2D::queriesHitTriggers = true;
bool Physics2D::queriesStartInColliders = true;
bool Physics2D::autoSimulation = true;
int Physics2D::velocityIterations = 8;
int Physics2D::positionIterations = 3;

namespace {

// Stands in for the default infinite distance, since Box2D needs a finite end point. Nothing
// farther than 100000 units is hit, even when a longer distance is asked for.
constexpr float kMaxRay = 1e5f;

struct Filter {
    unsigned mask = ~0u;
    bool triggers = true;
    float minDepth = -Physics2D::Infinity, maxDepth = Physics2D::Infinity;

    // Reads queriesHitTriggers at the time of the call, so switching it affects the next query.
    static Filter ByMask(int mask, float minDepth, float maxDepth) {
        return {static_cast<unsigned>(mask), Physics2D::queriesHitTriggers, minDepth, maxDepth};
    }
    // A mask or depth range whose use flag is off is ignored, whatever its value, and the
    // wide-open default stays.
    static Filter From(const ContactFilter2D& f) {
        Filter r;
        r.mask = f.useLayerMask ? static_cast<unsigned>(f.layerMask) : ~0u;
        r.triggers = f.useTriggers;
        if (f.useDepth) r.minDepth = f.minDepth, r.maxDepth = f.maxDepth;
        return r;
    }
    bool Passes(const Collider2D* c) const {
        // Layer() stays within 0..31, which keeps the shift defined. With DefaultRaycastLayers
        // (~4), layer 2 yields bit 0 and is rejected, while layer 3 passes.
        if (!((mask >> c->Layer()) & 1u)) return false;
        if (c->isTrigger && !triggers) return false;
        // An unlimited range skips reading the world position, the usual case for a query without
        // depths.
        if (minDepth == -Physics2D::Infinity && maxDepth == Physics2D::Infinity) return true;
        float z = c->GetTransform()->Position().z;
        return z >= minDepth && z <= maxDepth;
    }
};

// Only collects during the Box2D callback; filtering and exact tests run afterwards. Returning
// true keeps the query going, so every candidate is seen.
struct Collector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Colliders with a fixture in `box` that passes the filter and `hit`, front-most first.
template <class Hit>
std::vector<Collider2D*> Gather(const b2AABB& box, const Filter& filter, Hit&& hit) {
    // Has to come before the query, or Box2D would answer with the positions of the last sync.
    PhysicsWorld::Sync();
    Collector q;
    PhysicsWorld::Box().QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        Collider2D* c = PhysicsWorld::Owner(f);
        // A collider can own several fixtures. One already accepted is skipped, which keeps the
        // result unique and saves the exact test; one whose earlier fixture missed still gets a
        // chance with the next.
        if (!filter.Passes(c) || std::find(out.begin(), out.end(), c) != out.end()) continue;
        if (hit(f)) out.push_back(c);
    }
    PhysicsWorld::SortFrontFirst(out);
    return out;
}

std::vector<Collider2D*> PointHits(Vector2 p, const Filter& filter) {
    b2Vec2 bp = ToB2(p);
    // A box of zero size is enough to find the candidates; TestPoint then decides on the real
    // shape.
    return Gather(b2AABB{bp, bp}, filter, [&](b2Fixture* f) { return f->TestPoint(bp); });
}

std::vector<Collider2D*> ShapeHits(const b2Shape& shape, const Filter& filter) {
    // The query shapes are built in world coordinates, so they need no transform of their own.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    return Gather(box, filter, [&](b2Fixture* f) {
        return ExactOverlap(shape, identity, *f->GetShape(), f->GetBody()->GetTransform());
    });
}

b2CircleShape Circle(Vector2 center, float radius) {
    b2CircleShape c;
    c.m_p = ToB2(center);
    // A negative, infinite or NaN radius counts as 0, leaving a circle that is just a point.
    c.m_radius = std::isfinite(radius) ? std::max(radius, 0.f) : 0.f;
    return c;
}

b2PolygonShape Box(Vector2 center, Vector2 size, float angle) {
    b2PolygonShape b;
    // SetAsBox takes half sizes, so size (4, -2) gives 2 and 1. The small minimum keeps a box with
    // a zero side a valid polygon.
    b.SetAsBox(std::max(std::fabs(size.x) / 2, 1e-6f), std::max(std::fabs(size.y) / 2, 1e-6f), ToB2(center),
               angle * Mathf::Deg2Rad);
    return b;
}

Collider2D* First(const std::vector<Collider2D*>& list) {
    return list.empty() ? nullptr : list.front();
}

int Fill(std::vector<Collider2D*> found, std::vector<Collider2D*>& results) {
    // Replaces whatever the caller's list held, also when nothing was found.
    results = std::move(found);
    return static_cast<int>(results.size());
}

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float fraction, float length) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->AttachedRigidbody();
    h.transform = c->GetTransform();
    h.point = point;
    h.normal = normal;
    h.fraction = fraction;
    // Box2D gives the hit as a share of the ray: fraction 0.25 on a ray of length 8 is distance 2.
    h.distance = fraction * length;
    return h;
}

// Hits along the ray, nearest first, one per collider; with `firstOnly`, at most one.
std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, const Filter& filter,
                               bool firstOnly) {
    std::vector<RaycastHit2D> hits;
    float dirLength = glm::length(direction);
    // The comparisons are written negated so that NaN fails them too. A zero direction or a
    // negative distance gives no hits.
    if (!(dirLength > 0) || !std::isfinite(dirLength) || !(distance >= 0)) return hits;
    Vector2 dir = direction / dirLength;
    float length = std::min(distance, kMaxRay);
    // Colliders around the origin are added first, at distance 0 with a normal facing back along
    // the ray. PointHits sorts them, so with `firstOnly` the front-most one wins.
    if (Physics2D::queriesStartInColliders)
        for (Collider2D* c : PointHits(origin, filter)) {
            hits.push_back(MakeHit(c, origin, -dir, 0, length));
            if (firstOnly) return hits;
        }
    // Box2D does not accept a ray of zero length, so such a cast ends with the hits at the origin.
    if (!(length > 0)) return hits;
    // Needed here as well, because PointHits is not called when queriesStartInColliders is off.
    PhysicsWorld::Sync();
    struct Ray : b2RayCastCallback {
        const Filter* filter;
        bool firstOnly;
        float length;
        std::vector<RaycastHit2D> found;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = PhysicsWorld::Owner(f);
            // -1 tells Box2D to ignore this fixture and go on with the ray unchanged.
            if (!filter->Passes(c)) return -1;
            if (firstOnly) found.clear();
            found.push_back(MakeHit(c, FromB2(point), FromB2(normal), fraction, length));
            // Returning the fraction cuts the ray at this hit, so a later report can't lie farther
            // away and may replace it. Returning 1 keeps the full length to collect every hit.
            return firstOnly ? fraction : 1;
        }
    } ray;
    ray.filter = &filter;
    ray.firstOnly = firstOnly;
    ray.length = length;
    PhysicsWorld::Box().RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    // Box2D reports fixtures in no particular order, so hits at 0.7, 0.2 and 0.5 are put in order
    // here.
    std::stable_sort(ray.found.begin(), ray.found.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    for (const RaycastHit2D& h : ray.found) {
        // After sorting, the first hit of a collider is its nearest, so later ones from its other
        // fixtures are dropped. A collider already hit at the origin keeps its distance of 0.
        bool seen = std::any_of(hits.begin(), hits.end(),
                                [&](const RaycastHit2D& x) { return x.collider == h.collider; });
        if (!seen) hits.push_back(h);
    }
    return hits;
}

bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    LogSink::Warning("Physics2D: layer " + std::to_string(layer) +
                     " is outside 0..31; the collision matrix is unchanged");
    return false;
}
}  // namespace

// Keeps the matrix symmetric by changing both rows: ignoring 3 and 5 clears bit 5 in row 3 and bit
// 3 in row 5. If either layer is out of range, nothing changes.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    uint32_t& rowA = PhysicsWorld::LayerRow(a);
    uint32_t& rowB = PhysicsWorld::LayerRow(b);
    if (ignore) {
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    } else {
        rowA |= 1u << b;
        rowB |= 1u << a;
    }
    // Called once both rows agree, so the world never reacts to a half-made change.
    PhysicsWorld::LayerMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return !PhysicsWorld::LayersCollide(a, b);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(PhysicsWorld::LayerRow(layer)) : 0;
}

// Replaces the whole row and mirrors it in the others: mask 5 on layer 4 leaves it colliding with
// layers 0 and 2 only, and updates bit 4 in every row. Each of the 32 calls also signals a matrix
// change.
void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer)) return;
    for (int other = 0; other < 32; ++other)
        IgnoreLayerCollision(layer, other, !((static_cast<unsigned>(mask) >> other) & 1u));
}

void Physics2D::Simulate(float dt) {
    PhysicsWorld::Step(dt);
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Sync();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 p, int layerMask, float minDepth,
                                                    float maxDepth) {
    return PointHits(p, Filter::ByMask(layerMask, minDepth, maxDepth));
}

Collider2D* Physics2D::OverlapPoint(Vector2 p, int layerMask, float minDepth, float maxDepth) {
    return First(OverlapPointAll(p, layerMask, minDepth, maxDepth));
}

int Physics2D::OverlapPoint(Vector2 p, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    return Fill(PointHits(p, Filter::From(filter)), results);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask,
                                                     float minDepth, float maxDepth) {
    return ShapeHits(Circle(center, radius), Filter::ByMask(layerMask, minDepth, maxDepth));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask, float minDepth,
                                     float maxDepth) {
    return First(OverlapCircleAll(center, radius, layerMask, minDepth, maxDepth));
}

int Physics2D::OverlapCircle(Vector2 center, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results) {
    return Fill(ShapeHits(Circle(center, radius), Filter::From(filter)), results);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask,
                                                  float minDepth, float maxDepth) {
    return ShapeHits(Box(center, size, angle), Filter::ByMask(layerMask, minDepth, maxDepth));
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask, float minDepth,
                                  float maxDepth) {
    return First(OverlapBoxAll(center, size, angle, layerMask, minDepth, maxDepth));
}

int Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results) {
    return Fill(ShapeHits(Box(center, size, angle), Filter::From(filter)), results);
}

// Tests each of the collider's fixtures in turn and merges the finds. A null collider, or one
// without fixtures, leaves an empty list and returns 0.
int Physics2D::OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
    results.clear();
    if (!collider) return 0;
    // Syncing may rebuild fixtures, so it must come before the fixture list and its pointers are
    // read.
    PhysicsWorld::Sync();
    Filter f = Filter::From(filter);
    Collector q;
    for (b2Fixture* mine : PhysicsWorld::Fixtures(collider)) {
        q.found.clear();
        PhysicsWorld::Box().QueryAABB(&q, mine->GetAABB(0));
        for (b2Fixture* g : q.found) {
            Collider2D* c = PhysicsWorld::Owner(g);
            // Comparing bodies leaves out the other colliders of the same rigidbody, as they share
            // its body.
            if (c == collider || g->GetBody() == mine->GetBody() || !f.Passes(c)) continue;
            if (std::find(results.begin(), results.end(), c) != results.end()) continue;
            if (ExactOverlap(*mine->GetShape(), mine->GetBody()->GetTransform(), *g->GetShape(),
                             g->GetBody()->GetTransform()))
                results.push_back(c);
        }
    }
    PhysicsWorld::SortFrontFirst(results);
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                float minDepth, float maxDepth) {
    // `firstOnly` lets Box2D shorten the ray at each hit, which is cheaper than collecting all
    // hits and taking the nearest.
    auto hits = Cast(origin, direction, distance, Filter::ByMask(layerMask, minDepth, maxDepth), true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask, float minDepth, float maxDepth) {
    return Cast(origin, direction, distance, Filter::ByMask(layerMask, minDepth, maxDepth), false);
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& results, float distance) {
    results = Cast(origin, direction, distance, Filter::From(filter), false);
    return static_cast<int>(results.size());
}

void Physics2D::FixedStep() {
    // autoSimulation holds back only this path; a direct call to Simulate still steps.
    if (autoSimulation) Simulate(Time::FixedDeltaTime());
}

// Restores the settings only; the layer collision matrix is not touched here.
void Physics2D::ResetSettings() {
    gravity = {0, -9.81f};
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    autoSimulation = true;
    velocityIterations = 8;
    positionIterations = 3;
}
