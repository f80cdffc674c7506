/*
 * Joins a collider component to the Box2D fixtures kept in its link. Enabling and disabling add it
 * to and remove it from PhysicsWorld, and the geometric queries work directly on the fixtures.
 * Each of those queries calls PhysicsWorld::Sync before touching the fixture list, and a new query
 * must do the same. A collider may have several fixtures or none, so answers are combined over all
 * of them.
 */
#include "platform/physics/Collider2D.h"
#include "platform/physics/B2Convert.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeTests.h"

void Collider2D::Reflect(ClassBuilder<Collider2D>& t) {
    t.Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("density", &Collider2D::density)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness);
}

// Removal is repeated here so that the world is told even when the collider is destroyed without
// having been disabled.
Collider2D::~Collider2D() {
    PhysicsWorld::Remove(this, false);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Add(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Remove(this);
}

// Anything outside 0 to 31 counts as layer 0, which keeps the result usable as a bit position in a
// 32-bit mask.
int Collider2D::Layer() const {
    int layer = Owner() ? Owner()->Layer() : 0;
    return layer >= 0 && layer < 32 ? layer : 0;
}

bool Collider2D::CompareTag(const std::string& tag) const {
    return Owner() && Owner()->CompareTag(tag);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::HasShape() const {
    PhysicsWorld::Sync();
    return !_link.fixtures.empty();
}

Rect Collider2D::Bounds() const {
    PhysicsWorld::Sync();
    // Without fixtures the answer is a rectangle of no size at the object's position, so callers
    // cannot take a zero size for an error.
    if (_link.fixtures.empty()) {
        Vector3 p = GetTransform()->Position();
        return {p.x, p.y, 0, 0};
    }
    Rect r;
    bool first = true;
    for (b2Fixture* f : _link.fixtures) {
        Rect b = ExactBounds(*f->GetShape(), f->GetBody()->GetTransform());
        // The first box is taken as it is; merging it with the default rectangle could stretch the
        // bounds to a place the collider never touches.
        if (first) {
            r = b;
            first = false;
            continue;
        }
        float x0 = std::min(r.xMin(), b.xMin()), y0 = std::min(r.yMin(), b.yMin());
        float x1 = std::max(r.xMax(), b.xMax()), y1 = std::max(r.yMax(), b.yMax());
        // Converts edges back to a size: spans 0 to 2 and 5 to 6 merge into x 0, width 6, with the
        // gap included.
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    PhysicsWorld::Sync();
    return std::any_of(_link.fixtures.begin(), _link.fixtures.end(),
                       [&](b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

// Measures every pair of fixtures and keeps the closest. The result stays invalid when the other
// collider is null or either one has no fixtures.
ColliderDistance2D Collider2D::Distance(const Collider2D* other) const {
    PhysicsWorld::Sync();
    ColliderDistance2D best;
    if (!other) return best;
    for (b2Fixture* a : _link.fixtures)
        for (b2Fixture* b : other->_link.fixtures) {
            b2DistanceOutput d = ExactDistance(*a->GetShape(), a->GetBody()->GetTransform(), *b->GetShape(),
                                               b->GetBody()->GetTransform());
            if (best.isValid && d.distance >= best.distance) continue;
            best.isValid = true;
            best.distance = d.distance;
            best.pointA = FromB2(d.pointA);
            best.pointB = FromB2(d.pointB);
        }
    if (best.isValid) {
        // A few epsilons of tolerance let shapes whose measured gap is only rounding noise count
        // as overlapping.
        best.isOverlapped = best.distance < 10.0f * b2_epsilon;
        Vector2 gap = best.pointB - best.pointA;
        float length = glm::length(gap);
        // The normal points from this collider to the other. When the closest points coincide
        // there is no direction, and zero avoids a division by zero.
        best.normal = length > 0 ? gap / length : Vector2(0, 0);
    }
    return best;
}

// Tests the shapes where they are now rather than reading contacts from the last step, so it also
// answers for colliders that have moved since.
bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld::Sync();
    if (!other || other == this) return false;
    for (b2Fixture* a : _link.fixtures)
        for (b2Fixture* b : other->_link.fixtures) {
            // Box2D makes no contacts between fixtures of one body, so colliders sharing a body do
            // not count as touching.
            if (a->GetBody() == b->GetBody()) return false;
            if (b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                              b->GetBody()->GetTransform()))
                return true;
        }
    return false;
}

// Asks the broad phase for candidates near each fixture, then tests those precisely. The query
// compares enlarged boxes, so being found does not yet mean touching.
bool Collider2D::IsTouchingLayers(int layerMask) const {
    PhysicsWorld::Sync();
    struct Collector : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            // Returning true keeps the query going; false would stop it at the first candidate.
            return true;
        }
    } q;
    for (b2Fixture* a : _link.fixtures) {
        // The collector is reused, so candidates of the previous fixture must go first.
        q.found.clear();
        PhysicsWorld::Box().QueryAABB(&q, a->GetAABB(0));
        for (b2Fixture* b : q.found) {
            const Collider2D* c = PhysicsWorld::Owner(b);
            if (c == this || b->GetBody() == a->GetBody()) continue;
            // Layer 3 passes when bit 3 is set, as in mask 8. The unsigned cast keeps the shift
            // free of sign bits when layer 31 is in the mask.
            if (!((static_cast<unsigned>(layerMask) >> c->Layer()) & 1u)) continue;
            if (b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                              b->GetBody()->GetTransform()))
                return true;
        }
    }
    return false;
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    return Physics2D::OverlapCollider(this, filter, results);
}
