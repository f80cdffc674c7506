/*
 * Keeps one Box2D world in step with the scene and turns its results back into transforms and
 * callbacks. Components register in lists held by a single shared State; a sync pass then builds
 * or updates bodies, fixtures and joints by comparing each component with the values cached in its
 * _link. A step syncs, runs Box2D, writes poses back parents first, compares the new contact pairs
 * with the previous ones and sends the queued events. Version counters tell colliders when bodies
 * or the layer matrix changed. The order bodies, colliders, mass, joints matters, as each stage
 * uses what the earlier ones made.
 */
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/B2Convert.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsCallbacks.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeSet.h"
#include "platform/physics/ShapeTests.h"

namespace {
enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

// Ordered map key with lo below hi, so a pair has one key whichever collider is met first. The
// trigger flag is part of it: a pair that turns from collision to trigger gives a collision exit
// and a trigger enter.
struct PairKey {
    uint64_t lo = 0, hi = 0;  // collider serials
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};
// Held as Ref, not as raw pointers, because a collider may be destroyed while its pair or event is
// still stored.
struct Pair {
    Ref<Collider2D> a, b;  // a has the lower serial
};
struct Event {
    EventKind kind;
    Ref<Collider2D> a, b;
};

// Box2D's own category bits are 16 wide; layers are 32, so the matrix is asked directly.
class LayerFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // The base class applies Box2D's own category, mask and group rules first; the layer
        // matrix can only narrow that result.
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        return PhysicsWorld::LayersCollide(PhysicsWorld::Owner(a)->Layer(), PhysicsWorld::Owner(b)->Layer());
    }
};

struct Collector : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // Returning true keeps the query going; false would end it at the first fixture.
        return true;
    }
};

struct State {
    // Made by Box() on first use and dropped by Reset, so it can be null while components are
    // registered.
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;  // the other end of joints connected to the world
    LayerFilter filter;
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Joint2D*> joints;
    std::map<PairKey, Pair> pairs;
    std::vector<Event> events;
    bool dispatching = false;
    uint32_t structureVersion = 1;  // bumped when bodies come and go: colliders look for theirs again
    uint32_t filterVersion = 1;     // bumped when the layer matrix changes
    // Starts at 1 because a serial of 0 marks a collider that has not been given one yet.
    uint64_t nextSerial = 1;
    std::array<uint32_t, 32> matrix;  // bit b of row a: layers a and b collide
    // Scratch buffers, reused from call to call to save allocations; their content means nothing
    // between calls.
    std::vector<float> key;
    ShapeSet shapes;
    Collector collector;
    // All bits set: at the start every layer collides with every layer.
    State() { matrix.fill(~0u); }
};

// Never freed: components torn down by static destructors at exit may still call in.
State& S() {
    static State* s = new State();
    return *s;
}

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

// The z angle of a rotation: where it turns the x axis in the x/y plane.
float ZAngle(const Quaternion& q) {
    Vector3 x = q * Vector3(1, 0, 0);
    if (x.x * x.x + x.y * x.y > 1e-12f) return std::atan2(x.y, x.x);
    // The x axis points along z here and has no direction in the plane, so the y axis is used.
    // Turned by angle r it lies at (-sin r, cos r), which is why x is negated: a quarter turn
    // gives (-1, 0), and atan2(1, 0) is 90 degrees.
    Vector3 y = q * Vector3(0, 1, 0);
    return std::atan2(-y.x, y.y);
}

b2BodyType BoxType(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

bool Has(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Bodies asleep next to something that moves, appears or goes would never notice it.
void WakeAround(b2Body* body) {
    // Contacts reach the bodies already paired with this one; the box query below also reaches
    // dynamic bodies that are near but have no contact yet. Both need the fixtures, so call this
    // before destroying them or after creating them.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        S().world->QueryAABB(&waker, f->GetAABB(0));
}

int Depth(const SceneObject* o) {
    int d = 0;
    for (; o->Parent(); o = o->Parent()) ++d;
    return d;
}
}  // namespace

// Creates the world on demand. Box2D keeps the pointer to the filter, which stays valid because
// State is never freed. The ground body has no fixtures and stays at the origin, so world points
// are also its local points.
b2World& PhysicsWorld::Box() {
    State& s = S();
    if (!s.world) {
        s.world = std::make_unique<b2World>(ToB2(Physics2D::gravity));
        s.world->SetContactFilter(&s.filter);
        b2BodyDef def;
        s.ground = s.world->CreateBody(&def);
    }
    return *s.world;
}

Collider2D* PhysicsWorld::Owner(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Layers outside 0 to 31 count as layer 0. Only row a is read, so the answer is the same both ways
// only while rows a and b agree: clearing bit 5 of row 3 blocks (3, 5) but not (5, 3).
bool PhysicsWorld::LayersCollide(int a, int b) {
    if (a < 0 || a > 31) a = 0;
    if (b < 0 || b > 31) b = 0;
    return (S().matrix[static_cast<size_t>(a)] >> b) & 1u;
}

// Gives a live reference into the matrix. After writing through it, call LayerMatrixChanged, or
// contacts that already exist keep the old filter result.
uint32_t& PhysicsWorld::LayerRow(int layer) {
    return S().matrix[static_cast<size_t>(std::clamp(layer, 0, 31))];
}

void PhysicsWorld::LayerMatrixChanged() {
    // The next sync sees the new number on each collider and has Box2D filter its fixtures again.
    ++S().filterVersion;
}

// Uses the z cached by the last sync, so sync before sorting. Serials are unique, which makes the
// order the same on every run for equal z.
bool PhysicsWorld::FrontFirst(const Collider2D* a, const Collider2D* b) {
    if (a->_link.z != b->_link.z) return a->_link.z < b->_link.z;
    return a->_link.serial > b->_link.serial;
}

void PhysicsWorld::SortFrontFirst(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(), FrontFirst);
}

const std::vector<b2Fixture*>& PhysicsWorld::Fixtures(const Collider2D* c) {
    return c->_link.fixtures;
}
b2Body* PhysicsWorld::BodyOf(const Collider2D* c) {
    return c->_link.body;
}

// ---- registration ----

void PhysicsWorld::Add(Collider2D* c) {
    State& s = S();
    auto& l = c->_link;
    if (l.registered) return;
    l.registered = true;
    if (l.serial == 0) l.serial = s.nextSerial++;
    l.transformVersion = 0;
    l.layer = -1;
    s.colliders.push_back(c);
}

// Fixtures go before the body that holds them. Pairs are erased here so that the next step cannot
// raise their exits a second time; with raiseExits false they end silently.
void PhysicsWorld::Remove(Collider2D* c, bool raiseExits) {
    State& s = S();
    auto& l = c->_link;
    if (!l.registered) return;
    l.registered = false;
    DropFixtures(c);
    if (l.ownBody) {
        s.world->DestroyBody(l.ownBody);
        l.ownBody = nullptr;
    }
    // The link to the rigidbody is left in place, because Dispatch still reads it to reach
    // components on a parent object when it sends the exits.
    l.body = nullptr;
    l.key.clear();
    std::erase(s.colliders, c);
    for (auto it = s.pairs.begin(); it != s.pairs.end();) {
        if (it->first.lo != l.serial && it->first.hi != l.serial) {
            ++it;
            continue;
        }
        if (raiseExits)
            s.events.push_back({it->first.trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                                it->second.a, it->second.b});
        it = s.pairs.erase(it);
    }
    // Inside a running dispatch this returns at once, and the exits are sent by the outer loop.
    if (raiseExits) Dispatch();
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    State& s = S();
    if (rb->_link.registered) return;
    rb->_link.registered = true;
    s.bodies.push_back(rb);
    // Makes colliders search their parents again, so those below this object move from their own
    // static body to this rigidbody.
    ++s.structureVersion;
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    State& s = S();
    if (!rb->_link.registered) return;
    rb->_link.registered = false;
    DestroyBody(rb);
    std::erase(s.bodies, rb);
    // DestroyBody raises the version only if there was a body; colliders must look again in either
    // case.
    ++s.structureVersion;
}

void PhysicsWorld::Add(Joint2D* j) {
    if (j->_link.registered) return;
    j->_link.registered = true;
    S().joints.push_back(j);
}

void PhysicsWorld::Remove(Joint2D* j) {
    State& s = S();
    if (!j->_link.registered) return;
    j->_link.registered = false;
    DestroyJoint(j);
    std::erase(s.joints, j);
}

// ---- Box2D objects ----

void PhysicsWorld::DropFixtures(Collider2D* c) {
    auto& l = c->_link;
    if (!l.fixtures.empty() && l.body) {
        // Must come first, since destroying the fixtures removes the contacts and boxes it walks.
        WakeAround(l.body);
        for (b2Fixture* f : l.fixtures) l.body->DestroyFixture(f);
        // Box2D recomputes a body's mass when a fixture goes, which overwrites a mass set by
        // ApplyMass, so it has to be applied again.
        if (l.body != l.ownBody)
            if (Rigidbody2D* rb = l.rigidbody.Get()) rb->_link.massDirty = true;
    }
    l.fixtures.clear();
}

void PhysicsWorld::DestroyJoint(Joint2D* j) {
    if (j->_link.joint) S().world->DestroyJoint(j->_link.joint);
    j->_link.joint = nullptr;
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
    State& s = S();
    auto& l = rb->_link;
    if (!l.body) return;
    // Joints and colliders point into the body; they let go first.
    for (Joint2D* j : s.joints)
        if (j->_link.joint && (j->_link.joint->GetBodyA() == l.body || j->_link.joint->GetBodyB() == l.body))
            DestroyJoint(j);
    // Box2D frees a body's fixtures and joints along with it, so any pointer still cached after
    // that would dangle.
    for (Collider2D* c : s.colliders)
        if (c->_link.body == l.body) {
            DropFixtures(c);
            c->_link.body = nullptr;
        }
    // Saved so that a body built again later, say after simulated is turned off and on, continues
    // at the same speed. The component holds degrees per second and Box2D radians: pi becomes 180.
    rb->_velocity = FromB2(l.body->GetLinearVelocity());
    rb->_angularVelocity = l.body->GetAngularVelocity() * Mathf::Rad2Deg;
    WakeAround(l.body);
    s.world->DestroyBody(l.body);
    l.body = nullptr;
    ++s.structureVersion;
}

// Returns null for a rigidbody that is not registered or not simulated, and for one without a body
// whose transform is not finite. Colliders are not attached here; that waits for the next full
// sync.
b2Body* PhysicsWorld::EnsureBody(Rigidbody2D* rb) {
    if (!rb->_link.registered) return nullptr;
    Box();
    SyncBody(rb);
    return rb->_link.body;
}

// The transform wins over the body only when its version differs from the one remembered at the
// last sync or write-back. Other settings are compared with what Box2D holds and set only when
// they differ.
void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    State& s = S();
    auto& l = rb->_link;
    if (!rb->simulated) {
        DestroyBody(rb);
        return;
    }
    Transform* t = rb->GetTransform();
    uint32_t version = t->Version();
    Vector2 position = XY(t->Position());
    float angle = ZAngle(t->Rotation());
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle)) {
        // Box2D's broad phase cannot hold a body at NaN; it stays where it was.
        if (!l.warnedBadPose)
            LogSink::Error("Rigidbody2D on '" + rb->Name() +
                           "': its transform is not a finite position; body not moved");
        l.warnedBadPose = true;
        l.transformVersion = version;
        return;
    }
    if (!l.body) {
        b2BodyDef def;
        def.type = BoxType(rb->bodyType);
        // The remembered pose is the baseline for telling outside moves from those made by the
        // simulation, and the place frozen axes return to.
        l.pose = position;
        l.angle = angle;
        def.position = ToB2(l.pose);
        def.angle = l.angle;
        def.linearVelocity = ToB2(rb->_velocity);
        def.angularVelocity = rb->_angularVelocity * Mathf::Deg2Rad;
        def.gravityScale = rb->gravityScale;
        def.linearDamping = std::max(0.f, rb->drag);
        def.angularDamping = std::max(0.f, rb->angularDrag);
        def.fixedRotation = rb->FreezeRotation();
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        l.body = s.world->CreateBody(&def);
        l.transformVersion = version;
        l.massDirty = true;
        // The body starts without shapes; the new version sends colliders to it in the same sync,
        // and massDirty has ApplyMass run after them.
        ++s.structureVersion;
        return;
    }
    b2Body* b = l.body;
    if (version != l.transformVersion) {
        // Someone set the transform: the body goes there.
        if (position != l.pose || angle != l.angle) {
            b->SetTransform(ToB2(position), angle);
            b->SetAwake(true);
            WakeAround(b);
            l.pose = position;
            l.angle = angle;
        }
        l.transformVersion = version;
    }
    b2BodyType type = BoxType(rb->bodyType);
    if (b->GetType() != type) {
        b->SetType(type);
        // Box2D recomputes the mass on a change of type, and also on a change of fixed rotation
        // below, so a fixed mass must be set again.
        l.massDirty = true;
    }
    if (b->GetGravityScale() != rb->gravityScale) {
        b->SetGravityScale(rb->gravityScale);
        // A sleeping body would not react to the new gravity until something else woke it.
        b->SetAwake(true);
    }
    if (b->GetLinearDamping() != std::max(0.f, rb->drag)) b->SetLinearDamping(std::max(0.f, rb->drag));
    if (b->GetAngularDamping() != std::max(0.f, rb->angularDrag))
        b->SetAngularDamping(std::max(0.f, rb->angularDrag));
    if (b->IsFixedRotation() != rb->FreezeRotation()) {
        b->SetFixedRotation(rb->FreezeRotation());
        l.massDirty = true;
    }
}

// Runs after the colliders are synced, because the mass starts from their shapes and densities.
// With useAutoMass that result stands; otherwise the total is set to the component's mass, at
// least 1e-4.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    auto& l = rb->_link;
    b2Body* b = l.body;
    if (!b || !l.massDirty) return;
    l.massDirty = false;
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (rb->useAutoMass) return;
    b2MassData md;
    b->GetMassData(&md);
    float mass = std::max(rb->mass, 1e-4f);
    float lever = b2Dot(md.center, md.center);
    // The shapes keep their say in how the mass is spread; only the total changes.
    float centralI = md.mass > 0 ? (md.I - md.mass * lever) * (mass / md.mass) : 0;
    md.mass = mass;
    // SetMassData subtracts the offset part again and requires a positive rest. When rounding
    // could eat it, inertia is set to 0 instead, which Box2D accepts.
    md.I = centralI > 1e-6f * mass * std::max(lever, 1e-6f) ? centralI + mass * lever : 0;
    b->SetMassData(&md);
}

// Finds the body the collider belongs to, places its shapes relative to it, and rebuilds fixtures
// only if body, settings or relative placement changed.
void PhysicsWorld::SyncCollider(Collider2D* c) {
    State& s = S();
    auto& l = c->_link;
    Transform* t = c->GetTransform();
    uint32_t version = t->Version();
    bool moved = version != l.transformVersion || l.structureVersion != s.structureVersion;
    // The walk up the parents is made only after a transform or body change; otherwise the cached
    // link serves.
    Rigidbody2D* rb = moved ? c->GetComponentInParent<Rigidbody2D>() : l.rigidbody.Get();
    if (moved) l.rigidbody = rb;

    b2Body* target = nullptr;
    if (rb) {
        // With a rigidbody that has no body, for instance one not simulated, the target is null
        // and the collider has no fixtures.
        target = rb->_link.registered ? rb->_link.body : nullptr;
        if (l.ownBody) {
            DropFixtures(c);
            s.world->DestroyBody(l.ownBody);
            l.ownBody = nullptr;
            l.body = nullptr;
        }
    } else {
        if (!l.ownBody) {
            b2BodyDef def;
            l.ownBody = s.world->CreateBody(&def);
            // A fresh static body sits at the origin and still has to be placed.
            moved = true;
        }
        target = l.ownBody;
    }

    Affine2D toBody = l.toBody;
    if (moved) {
        Affine2D world = Affine2D::Of(*t);
        // Keeps NaN and infinity out of Box2D by replacing the whole matrix with zeros.
        if (!world.Finite()) world = Affine2D{{0, 0}, {0, 0}, {0, 0}};
        if (!rb) {
            Vector2 p = world.t;
            float a = world.Angle();
            b2Transform now = l.ownBody->GetTransform();
            if (FromB2(now.p) != p || now.q.GetAngle() != a) {
                l.ownBody->SetTransform(ToB2(p), a);
                WakeAround(l.ownBody);
            }
            // The own body takes position and angle, so the remainder does not change when the
            // object only moves or turns. Fixtures are then kept and just the body is moved.
            toBody = world.RelativeTo(p, a);
        } else if (target) {
            const b2Transform& xf = target->GetTransform();
            toBody = world.RelativeTo(FromB2(xf.p), xf.q.GetAngle());
        }
        l.z = t->Position().z;
        l.transformVersion = version;
        l.structureVersion = s.structureVersion;
    }

    s.key.clear();
    s.key.insert(s.key.end(), {c->offset.x, c->offset.y, c->isTrigger ? 1.f : 0.f, c->density, c->friction,
                               c->bounciness});
    c->AppendShapeKey(s.key);
    // The tolerant comparison keeps rounding in the transforms from rebuilding fixtures each time
    // a rigidbody carries its child colliders along.
    if (target != l.body || s.key != l.key || !toBody.Near(l.toBody)) {
        // Fixtures belong to the old body, so they are dropped before l.body is replaced.
        DropFixtures(c);
        l.body = target;
        l.toBody = toBody;
        l.key = s.key;
        if (target) CreateFixtures(c);
    }

    int layer = c->Layer();
    if (layer != l.layer || l.filterVersion != s.filterVersion) {
        l.layer = layer;
        l.filterVersion = s.filterVersion;
        // Makes Box2D ask LayerFilter again for contacts that already exist.
        for (b2Fixture* f : l.fixtures) f->Refilter();
    }
}

// One collider may give several fixtures, all pointing back to it through user data, which is what
// Owner reads. If no shapes are built, the collider simply has none.
void PhysicsWorld::CreateFixtures(Collider2D* c) {
    State& s = S();
    auto& l = c->_link;
    s.shapes.Clear();
    c->BuildShapes(l.toBody, s.shapes);
    if (s.shapes.Empty()) return;
    b2FixtureDef def;
    def.density = std::max(0.f, c->density);
    def.friction = std::max(0.f, c->friction);
    def.restitution = std::max(0.f, c->bounciness);
    def.isSensor = c->isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        // Box2D copies the shape, so the shared shape buffer can be reused for the next collider.
        l.fixtures.push_back(l.body->CreateFixture(&def));
    };
    for (auto& p : s.shapes.polygons) add(p);
    for (auto& p : s.shapes.circles) add(p);
    for (auto& p : s.shapes.edges) add(p);
    if (l.body != l.ownBody)
        if (Rigidbody2D* rb = l.rigidbody.Get()) rb->_link.massDirty = true;
    WakeAround(l.body);
}

// Builds the joint once both ends have bodies, and rebuilds it when an end, an anchor or the
// collide flag changes. When an end is lost the joint goes, and it comes back after that end has a
// body again.
void PhysicsWorld::SyncJoint(Joint2D* j) {
    State& s = S();
    auto& l = j->_link;
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    if (!own && !l.warned) {
        LogSink::Warning(j->TypeName() + " on '" + j->Name() +
                         "' needs a Rigidbody2D on its object; it does nothing");
        l.warned = true;
    }
    b2Body* a = own && own->_link.registered ? own->_link.body : nullptr;
    // An id that was never set means a joint to the world. An id whose body is gone resolves to
    // null and gives no joint, instead of pinning the object to the world.
    bool toWorld = j->connectedBody.Id() == ObjectId{};
    Rigidbody2D* other = j->connectedBody.Get();
    b2Body* b = toWorld ? s.ground : (other && other->_link.registered ? other->_link.body : nullptr);
    bool changed = a != l.bodyA || b != l.bodyB || j->anchor != l.anchor || j->enableCollision != l.collide ||
                   j->autoConfigureConnectedAnchor != l.autoConfigure ||
                   (!j->autoConfigureConnectedAnchor && j->connectedAnchor != l.connectedAnchor);
    if (l.joint && changed) DestroyJoint(j);
    if (!l.joint && a && b && a != b) {
        Vector2 anchor = XY(own->GetTransform()->TransformPoint(Vector3(j->anchor, 0)));
        Vector2 connected;
        if (j->autoConfigureConnectedAnchor) {
            connected = anchor;
            // Both ends meet at the same world point. With that point at (3, 1) and an unrotated,
            // unscaled connected object at (1, 1), the connected anchor becomes (2, 0).
            j->connectedAnchor =
                toWorld ? anchor : XY(other->GetTransform()->InverseTransformPoint(Vector3(anchor, 0)));
        } else {
            connected = toWorld ? j->connectedAnchor
                                : XY(other->GetTransform()->TransformPoint(Vector3(j->connectedAnchor, 0)));
        }
        // Anchors pass through world space because a Box2D body has a position and an angle but no
        // scale, so its local points can differ from those of the transform.
        l.joint = j->CreateJoint(*s.world, a, b, FromB2(a->GetLocalPoint(ToB2(anchor))),
                                 FromB2(b->GetLocalPoint(ToB2(connected))));
        l.bodyA = a;
        l.bodyB = b;
        l.anchor = j->anchor;
        l.connectedAnchor = j->connectedAnchor;
        l.collide = j->enableCollision;
        l.autoConfigure = j->autoConfigureConnectedAnchor;
    }
    // Runs on every sync, so settings passed on by Apply take effect without a rebuild.
    if (l.joint) j->Apply(l.joint);
}

void PhysicsWorld::Sync() {
    State& s = S();
    if (s.colliders.empty() && s.bodies.empty() && s.joints.empty()) return;
    Box();
    // Bodies first: colliders are placed relative to them, joints need them.
    for (size_t i = 0; i < s.bodies.size(); ++i) SyncBody(s.bodies[i]);
    for (size_t i = 0; i < s.colliders.size(); ++i) SyncCollider(s.colliders[i]);
    // Mass needs the finished fixtures, so it waits until all colliders are done.
    for (size_t i = 0; i < s.bodies.size(); ++i) ApplyMass(s.bodies[i]);
    for (size_t i = 0; i < s.joints.size(); ++i) SyncJoint(s.joints[i]);
}

// ---- stepping ----

void PhysicsWorld::Step(float dt) {
    State& s = S();
    // Written as a negation so that a NaN dt is refused along with zero and negative ones.
    if (!(dt > 0) || (s.colliders.empty() && s.bodies.empty() && s.joints.empty() && s.pairs.empty())) return;
    b2World& world = Box();
    Sync();
    for (Rigidbody2D* rb : s.bodies) {
        auto& l = rb->_link;
        b2Body* b = l.body;
        if (!b) continue;
        if (l.moving || l.turning) {
            // A requested move is made by lending the body the speed that covers the distance in
            // one step: 1 unit with dt 0.02 needs 50 units per second. The real velocity is kept
            // and put back after the step.
            l.heldVelocity = FromB2(b->GetLinearVelocity());
            l.heldAngular = b->GetAngularVelocity();
            if (l.moving) b->SetLinearVelocity(ToB2((l.moveTarget - FromB2(b->GetPosition())) / dt));
            if (l.turning) b->SetAngularVelocity((l.turnTarget - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
    }
    world.SetGravity(ToB2(Physics2D::gravity));
    world.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);

    // Write back parents before children: a child's world pose is only right once its parent's is.
    std::vector<std::pair<int, Rigidbody2D*>> order;
    for (Rigidbody2D* rb : s.bodies)
        if (rb->_link.body) order.emplace_back(Depth(rb->Owner()), rb);
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : order) {
        auto& l = rb->_link;
        b2Body* b = l.body;
        if (l.moving) b->SetLinearVelocity(ToB2(l.heldVelocity));
        if (l.turning) b->SetAngularVelocity(l.heldAngular);
        l.moving = l.turning = false;
        if (b->GetType() == b2_staticBody) continue;
        b2Vec2 p = b->GetPosition();
        if (rb->bodyType == RigidbodyType2D::Dynamic &&
            Has(rb->constraints, RigidbodyConstraints2D::FreezePosition)) {
            // Box2D can lock rotation but not an axis, so a frozen axis is undone after the step:
            // its coordinate returns to the remembered pose and its speed to 0, while the other
            // axis keeps its result.
            b2Vec2 v = b->GetLinearVelocity();
            if (Has(rb->constraints, RigidbodyConstraints2D::FreezePositionX)) p.x = l.pose.x, v.x = 0;
            if (Has(rb->constraints, RigidbodyConstraints2D::FreezePositionY)) p.y = l.pose.y, v.y = 0;
            b->SetLinearVelocity(v);
            if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
        }
        Transform* t = rb->GetTransform();
        Vector2 pos = FromB2(p);
        float angle = b->GetAngle();
        // A parent written back just now moved this transform too.
        bool carried = t->Version() != l.transformVersion;
        // Leaves transforms of resting bodies untouched, so their versions stay the same and the
        // next sync has little to do.
        if (pos == l.pose && angle == l.angle && !carried) continue;
        t->SetPosition(Vector3(pos, t->Position().z));
        if (angle != l.angle || carried) {
            Quaternion q = t->Rotation();
            Quaternion turn = glm::angleAxis(angle, Vector3(0, 0, 1));
            bool flat = std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f;
            // A rotation purely about z is replaced outright. A tilted one gets only the
            // difference, so the tilt survives: from 10 degrees to 25 it is turned by a further 15
            // about z.
            t->SetRotation(flat ? turn : glm::angleAxis(angle - ZAngle(q), Vector3(0, 0, 1)) * q);
        }
        l.pose = pos;
        l.angle = angle;
        // Stored after writing, or the next sync would take this change for a move from outside.
        l.transformVersion = t->Version();
    }
    UpdatePairs();
    Dispatch();
}

// Builds the full set of current pairs and compares it with the last one. If the old set held A
// and B and the new one B and C, the events are exit A, enter C, stay B.
void PhysicsWorld::UpdatePairs() {
    State& s = S();
    std::map<PairKey, Pair> now;
    auto keyOf = [](Collider2D* a, Collider2D* b, bool trigger) {
        // Orders the two by serial: colliders 7 and 3 give lo 3 and hi 7.
        if (a->_link.serial > b->_link.serial) std::swap(a, b);
        return std::make_pair(PairKey{a->_link.serial, b->_link.serial, trigger}, Pair{a, b});
    };
    // Triggers: Box2D makes no contacts between bodies that are not dynamic, and triggers must
    // work for colliders moved by tweens, so every trigger's shapes are tested against what the
    // broad phase finds near them.
    for (Collider2D* c : s.colliders) {
        if (!c->isTrigger) continue;
        for (b2Fixture* f : c->_link.fixtures) {
            s.collector.found.clear();
            s.world->QueryAABB(&s.collector, f->GetAABB(0));
            for (b2Fixture* g : s.collector.found) {
                Collider2D* d = Owner(g);
                if (d == c || g->GetBody() == f->GetBody() || d->Owner() == c->Owner()) continue;
                if (!LayersCollide(c->_link.layer, d->_link.layer)) continue;
                auto [key, pair] = keyOf(c, d, true);
                // Two triggers find each other from both sides, and colliders may have several
                // shapes; one hit is enough.
                if (now.count(key)) continue;
                if (ExactOverlap(*f->GetShape(), f->GetBody()->GetTransform(), *g->GetShape(),
                                 g->GetBody()->GetTransform()))
                    now.emplace(key, pair);
            }
        }
    }
    for (b2Contact* ct = s.world->GetContactList(); ct; ct = ct->GetNext()) {
        b2Fixture* fa = ct->GetFixtureA();
        b2Fixture* fb = ct->GetFixtureB();
        // Box2D lists contacts as soon as the boxes overlap, so touching must be checked. Sensors
        // were dealt with above.
        if (!ct->IsTouching() || fa->IsSensor() || fb->IsSensor()) continue;
        Collider2D* a = Owner(fa);
        Collider2D* b = Owner(fb);
        if (a == b) continue;
        auto [key, pair] = keyOf(a, b, false);
        now.emplace(key, pair);
    }
    // Exits first, so that leaving one zone and entering the next reads in that order.
    for (auto& [key, pair] : s.pairs)
        if (!now.count(key))
            s.events.push_back(
                {key.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pair.a, pair.b});
    for (auto& [key, pair] : now)
        if (!s.pairs.count(key))
            s.events.push_back(
                {key.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, pair.a, pair.b});
    for (auto& [key, pair] : now)
        if (s.pairs.count(key))
            s.events.push_back(
                {key.trigger ? EventKind::TriggerStay : EventKind::CollisionStay, pair.a, pair.b});
    // Replaced before Dispatch runs, so a collider removed by a callback has its exits raised from
    // the current pairs.
    s.pairs = std::move(now);
}

// ---- callbacks ----

namespace {
// Gathers the listeners before calling any, since a callback may add or remove components. Each is
// checked again just before its call, because an earlier one may have destroyed or deactivated it.
void Send(EventKind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other, Rigidbody2D* rb) {
    Collider2D* c = self.Get();
    if (!c || !other) return;
    std::vector<Ref<Component>> targets;
    auto collect = [&](SceneObject* o) {
        if (!o || !o->ActiveInHierarchy() || o->IsDestroyRequested()) return;
        for (auto& comp : o->Components())
            if (dynamic_cast<PhysicsCallbacks*>(comp.get())) targets.emplace_back(comp.get());
    };
    collect(c->Owner());
    if (rb && rb->Owner() != c->Owner()) collect(rb->Owner());
    for (auto& ref : targets) {
        Component* comp = ref.Get();
        Collider2D* o = other.Get();
        // An earlier callback destroyed the other collider, so the remaining listeners have
        // nothing to be told about.
        if (!o) return;
        if (!comp || comp->IsDestroyRequestedPublic() || !comp->Owner()->ActiveInHierarchy() ||
            comp->Owner()->IsDestroyRequested())
            continue;
        auto* cb = dynamic_cast<PhysicsCallbacks*>(comp);
        switch (kind) {
            case EventKind::TriggerEnter:
                cb->OnTriggerEnter2D(o);
                break;
            case EventKind::TriggerStay:
                cb->OnTriggerStay2D(o);
                break;
            case EventKind::TriggerExit:
                cb->OnTriggerExit2D(o);
                break;
            case EventKind::CollisionEnter:
                cb->OnCollisionEnter2D(o);
                break;
            case EventKind::CollisionStay:
                cb->OnCollisionStay2D(o);
                break;
            case EventKind::CollisionExit:
                cb->OnCollisionExit2D(o);
                break;
        }
    }
}
}  // namespace

void PhysicsWorld::Dispatch() {
    State& s = S();
    if (s.dispatching) return;  // a callback disabled a collider: its exits join the queue being sent
    s.dispatching = true;
    for (size_t i = 0; i < s.events.size(); ++i) {
        // Copied, and looped by index, because callbacks can add events and make the vector
        // reallocate.
        Event e = s.events[i];
        if (Collider2D* a = e.a.Get()) Send(e.kind, e.a, e.b, a->_link.rigidbody.Get());
        // Looked up only now, as the callbacks sent for a may have destroyed b.
        if (Collider2D* b = e.b.Get()) Send(e.kind, e.b, e.a, b->_link.rigidbody.Get());
    }
    s.events.clear();
    s.dispatching = false;
}

// Forgets every pointer into Box2D and then frees the world as a whole. Components end up
// unregistered, so a later Remove returns early, and they must be added again to take part. The
// serial counter runs on, so serials stay unique.
void PhysicsWorld::Reset() {
    State& s = S();
    for (Collider2D* c : s.colliders) {
        c->_link.fixtures.clear();
        c->_link.ownBody = c->_link.body = nullptr;
        c->_link.registered = false;
    }
    for (Rigidbody2D* rb : s.bodies) {
        rb->_link.body = nullptr;
        rb->_link.registered = false;
    }
    for (Joint2D* j : s.joints) {
        j->_link.joint = nullptr;
        j->_link.registered = false;
    }
    s.colliders.clear();
    s.bodies.clear();
    s.joints.clear();
    s.pairs.clear();
    s.events.clear();
    s.dispatching = false;
    s.world.reset();
    s.ground = nullptr;
    s.matrix.fill(~0u);
    ++s.structureVersion;
    ++s.filterVersion;
}
