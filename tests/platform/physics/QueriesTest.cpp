/*
 * Asks the 2D physics world what lies at a point, along a ray or near a collider, and checks the
 * answers for layers, triggers, depth, scale and odd shapes. Apart from the zone test, the tests
 * query without stepping a frame, so a change to a transform, layer or outline must show in the
 * very next query. Contact events, by contrast, are gathered in ContactLog's shared list and are
 * read after a step. The static switch for hitting triggers is put back after each table that
 * changes it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ContactLog.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/Harness.h"

using V = std::vector<std::string>;

namespace {
V Names(const std::vector<Collider2D*>& list) {
    V out;
    for (Collider2D* c : list) out.push_back(c->Name());
    return out;
}

BoxCollider2D* Box(const std::string& name, float x, float y, float z = 0, int layer = 0) {
    SceneObject* o = Place(name, x, y);
    o->GetTransform()->SetPosition({x, y, z});
    o->SetLayer(layer);
    return o->AddComponent<BoxCollider2D>();
}
}  // namespace

TEST(Queries, OverlapPointByLayerTriggerAndDepthFrontMostFirst) {
    Harness h;
    // Smaller z is nearer the front: Front at -2, Trigger -1, Other 0, NoRays 0.5, Back 1. They
    // are created in a different order, so creation order can't pass for depth order.
    Box("Back", 0, 0, 1);
    Box("Other", 0, 0, 0, 8);
    Box("Trigger", 0, 0, -1)->isTrigger = true;
    Box("Front", 0, 0, -2);
    Box("NoRays", 0, 0, 0.5f, 2);  // the "Ignore Raycast" layer
    struct Case {
        const char* name;
        Vector2 point;
        int mask;
        bool hitTriggers;
        float minDepth, maxDepth;
        V expected;
    };
    const float inf = Physics2D::Infinity;
    // The depth range case spans -1.5 to 0.7, which drops Front at -2 and Back at 1. In this scene
    // the default mask differs from AllLayers by NoRays alone.
    const Case cases[] = {
        {"default mask",
         {0.4f, 0.4f},
         Physics2D::DefaultRaycastLayers,
         true,
         -inf,
         inf,
         {"Front", "Trigger", "Other", "Back"}},
        {"all layers",
         {0, 0},
         Physics2D::AllLayers,
         true,
         -inf,
         inf,
         {"Front", "Trigger", "Other", "NoRays", "Back"}},
        {"one layer", {0, 0}, 1 << 8, true, -inf, inf, {"Other"}},
        {"no triggers",
         {0, 0},
         Physics2D::DefaultRaycastLayers,
         false,
         -inf,
         inf,
         {"Front", "Other", "Back"}},
        {"depth range", {0, 0}, Physics2D::AllLayers, true, -1.5f, 0.7f, {"Trigger", "Other", "NoRays"}},
        {"outside", {0.6f, 0}, Physics2D::AllLayers, true, -inf, inf, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics2D::queriesHitTriggers = c.hitTriggers;
        EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point, c.mask, c.minDepth, c.maxDepth)), c.expected);
        Collider2D* first = Physics2D::OverlapPoint(c.point, c.mask, c.minDepth, c.maxDepth);
        EXPECT_EQ(first ? first->Name() : "", c.expected.empty() ? "" : c.expected.front());
    }
    Physics2D::queriesHitTriggers = true;
    // A contact filter takes every layer unless told, and leaves triggers out unless told.
    std::vector<Collider2D*> hits;
    // The trigger stays out although queriesHitTriggers is on: the filter decides, not the static
    // switch.
    Physics2D::OverlapPoint({0, 0}, ContactFilter2D{}, hits);
    EXPECT_EQ(Names(hits), (V{"Front", "Other", "NoRays", "Back"}));
    // Mask 1 is layer 0, which drops Other on layer 8 and NoRays on layer 2, while NoFilter lets
    // the trigger in.
    Physics2D::OverlapPoint({0, 0}, ContactFilter2D::NoFilter().SetLayerMask(1), hits);
    EXPECT_EQ(Names(hits), (V{"Front", "Trigger", "Back"}));
}

TEST(Queries, SeeTransformsAndLayersChangedThisFrame) {
    Harness h;
    auto* parent = Place("Parent", 0, 0);
    auto* child = Place("Child", 0, 0, parent->GetTransform());
    child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), child->GetComponent<Collider2D>());
    parent->GetTransform()->SetPosition({5, 0, 0});  // no frame stepped
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.3f, 0}), child->GetComponent<Collider2D>());
    parent->GetTransform()->SetEulerAngles({0, 0, 90});
    // The parent's quarter turn carries the local (2, 0) to (0, 2), which is added to the parent's
    // place at (5, 0).
    child->GetTransform()->SetLocalPosition({2, 0, 0});  // now at (5, 2)
    EXPECT_EQ(Physics2D::OverlapPoint({5, 2}), child->GetComponent<Collider2D>());
    child->SetLayer(2);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 2}), nullptr);
    child->GetComponent<CircleCollider2D>()->radius = 0;
    // Asked on all layers, because layer 2 is already hidden from the default mask and the check
    // would pass without the zero radius.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 2}, Physics2D::AllLayers), nullptr);
}

TEST(Queries, ScaledColliders) {
    struct Case {
        const char* name;
        Vector3 scale;
        Vector3 parentScale;
        V hitAt;  // of the probe points below that hit
    };
    // The unscaled box ends at 0.5 and the doubled one at 1: rim at 0.9 needs the doubling, and
    // out at 1.1 must miss in each case. Hits are gathered in this order, so hitAt has to list
    // them the same way.
    const std::pair<const char*, Vector2> probes[] = {{"in", {0.4f, 0.1f}},   {"rim", {0.9f, 0.1f}},
                                                      {"out", {1.1f, 0.1f}},  {"mirror", {-0.9f, 0.1f}},
                                                      {"top", {0.1f, 0.45f}}, {"high", {0.1f, 0.7f}}};
    // A negative scale mirrors the box but keeps its size, so -2 reaches as far as 2. Depth scale
    // has no say, while a zero in x leaves no shape at all.
    const Case cases[] = {
        {"unscaled", {1, 1, 1}, {1, 1, 1}, {"in", "top"}},
        {"doubled", {2, 2, 1}, {1, 1, 1}, {"in", "rim", "mirror", "top", "high"}},
        {"doubled by the parent", {1, 1, 1}, {2, 2, 1}, {"in", "rim", "mirror", "top", "high"}},
        {"mirrored and stretched", {-2, 1, 1}, {1, 1, 1}, {"in", "rim", "mirror", "top"}},
        {"flat in z", {1, 1, 0}, {1, 1, 1}, {"in", "top"}},
        {"zero in x", {0, 1, 1}, {1, 1, 1}, {}},
        {"zero", {0, 0, 0}, {1, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One harness per case: a doubled box left standing would answer the probes meant for a
        // smaller one.
        Harness h;
        auto* parent = Place("Parent", 0, 0);
        parent->GetTransform()->SetLocalScale(c.parentScale);
        auto* box = Place("Box", 0, 0, parent->GetTransform())->AddComponent<BoxCollider2D>();
        box->GetTransform()->SetLocalScale(c.scale);
        V hits;
        for (auto& [name, p] : probes)
            if (Physics2D::OverlapPoint(p)) hits.push_back(name);
        EXPECT_EQ(hits, c.hitAt);
        EXPECT_EQ(box->HasShape(), !c.hitAt.empty());
    }
}

TEST(Queries, AZoneScaledUpToZeroAndBack) {
    Harness h(0.02f);
    auto* zone = AddLogged<BoxCollider2D>(Place("Zone", 0, 0));
    zone->isTrigger = true;
    AddLogged<CircleCollider2D>(Place("Ball", 1.2f, 0));  // reaches 0.7 from the zone's centre
    h.Step();
    EXPECT_TRUE(ContactLog::Take().empty());
    Transform* t = zone->GetTransform();
    t->SetLocalScale({2, 2, 1});
    h.Step();
    // The zone used to end at 0.5, short of the ball's 0.7; doubled, it reaches 1. Both sides hear
    // of it, the zone first.
    EXPECT_EQ(ContactLog::Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
    EXPECT_EQ(zone->Bounds(), (Rect{-1, -1, 2, 2}));
    t->SetLocalScale({0, 0, 0});  // popping in from nothing starts here
    h.Step();
    EXPECT_EQ(ContactLog::Take(), (V{"Zone exit Ball", "Ball exit Zone"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(zone->Bounds(), (Rect{0, 0, 0, 0}));
    t->SetLocalScale({0.5f, 0.5f, 1});
    h.Step();
    // At half scale the shape is back and queries find it, but it ends at 0.25, so the ball hears
    // nothing.
    EXPECT_TRUE(ContactLog::Take().empty());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), zone);
    t->SetLocalScale({2, 2, 1});
    h.Step();
    // The exit closed the earlier contact, so meeting again counts as a new enter, not a stay.
    EXPECT_EQ(ContactLog::Take(), (V{"Zone enter Ball", "Ball enter Zone"}));
}

TEST(Queries, ConcavePolygonsAreSplitIntoConvexPieces) {
    // A U of eight corners (area 7) and a ten-pointed star: both concave, the star over
    // Box2D's eight vertices; both windings.
    std::vector<Vector2> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Vector2> star;
    // Corners every 36 degrees, at radius 3 and 1 in turn. The outside probe (1.2, 0.85) is about
    // 1.47 from the centre at 35 degrees, in the notch whose corner is at radius 1.
    for (int i = 0; i < 10; ++i) {
        float a = i * Mathf::PI / 5, r = i % 2 ? 1.f : 3.f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::vector<Vector2> inside, outside;
    };
    std::vector<Vector2> uBackwards(u.rbegin(), u.rend());
    const Case cases[] = {
        {"U", u, {{0.5f, 2.5f}, {2.5f, 2.9f}, {1.5f, 0.5f}}, {{1.5f, 2}, {1.5f, 1.1f}, {3.1f, 1}}},
        {"U backwards", uBackwards, {{0.5f, 2.5f}, {2.5f, 2.9f}, {1.5f, 0.5f}}, {{1.5f, 2}}},
        {"star", star, {{0, 0}, {2.5f, 0.1f}, {0.8f, 2.2f}}, {{1.2f, 0.85f}, {3.1f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        auto* poly = Place("Poly", 10, 0)->AddComponent<PolygonCollider2D>();
        poly->points = c.points;
        poly->offset = {-10, 0};  // offset and position cancel: points read as world points
        float area = 0;
        for (const auto& piece : poly->ConvexPieces()) {
            EXPECT_LE(piece.size(), 8u);
            for (size_t i = 0; i < piece.size(); ++i) {
                Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], n = piece[(i + 2) % piece.size()];
                // The cross product of three corners in a row is positive for a left turn.
                // Requiring that at each corner makes the piece convex and counterclockwise, and
                // rules out corners along a straight line.
                EXPECT_GT((b.x - a.x) * (n.y - a.y) - (b.y - a.y) * (n.x - a.x), 0) << "not convex";
                area += (a.x * b.y - b.x * a.y) / 2;
            }
        }
        float expected = 0;
        for (size_t i = 0; i < c.points.size(); ++i) {
            Vector2 a = c.points[i], b = c.points[(i + 1) % c.points.size()];
            expected += (a.x * b.y - b.x * a.y) / 2;
        }
        // Overlapping pieces would make the sum too large and gaps too small; for the U it must be
        // 9 - 2 = 7. The outline run backwards sums to -7, hence the fabs.
        EXPECT_NEAR(area, std::fabs(expected), 1e-4f);
        for (Vector2 p : c.inside) EXPECT_TRUE(poly->OverlapPoint(p)) << p.x << "," << p.y;
        for (Vector2 p : c.outside) EXPECT_FALSE(poly->OverlapPoint(p)) << p.x << "," << p.y;
    }
}

TEST(Queries, BrokenPolygonsAreLoggedAndKeepWorking) {
    Harness h;
    auto* poly = Place("Bowtie", 0, 0)->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};  // crosses itself
    // The outline's two lobes lie left and right of the crossing at (1, 1), so (1, 1.5) is in
    // neither, only in the 2 by 2 square around them.
    EXPECT_TRUE(poly->OverlapPoint({1, 1.5f}));       // its hull is used
    EXPECT_TRUE(h.Logged("PolygonCollider2D on 'Bowtie': the outline of 4 points crosses itself"));
    // No points, one point, three on a line, and repeated corners: none encloses an area, so no
    // shape is made. The probe at (1, 1) lies inside the former hull, where an old shape kept by
    // mistake would answer.
    for (auto points :
         {std::vector<Vector2>{}, std::vector<Vector2>{{1, 1}}, std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}},
          std::vector<Vector2>{{0, 0}, {1, 0}, {1, 0}, {0, 0}}}) {
        poly->points = points;
        EXPECT_FALSE(poly->HasShape());
        EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr);
    }
}

TEST(Queries, Raycasts) {
    Harness h;
    // Along the x axis a ray from the origin meets Zone at 1, Near at 2.5 and Far at 5.5, half a
    // unit before their centres.
    Box("Near", 3, 0);
    Box("Far", 6, 0, 0, 8);
    Box("Zone", 1.5f, 0)->isTrigger = true;
    auto* edge = Place("Wall", -2, 0)->AddComponent<EdgeCollider2D>();
    edge->points = {{0, -1}, {0, 1}};
    struct Case {
        const char* name;
        Vector2 origin, direction;
        float distance;
        int mask;
        bool hitTriggers;
        const char* hit;
        float at;
        Vector2 normal;
    };
    const float inf = Physics2D::Infinity;
    // Directions need not have unit length: (5, 0) still reports 2.5, in world units. A ray that
    // starts inside a box hits it at distance 0 with a normal facing back along the ray, and a
    // zero direction hits nothing.
    const Case cases[] = {
        {"first is the trigger",
         {0, 0},
         {1, 0},
         inf,
         Physics2D::DefaultRaycastLayers,
         true,
         "Zone",
         1,
         {-1, 0}},
        {"triggers off", {0, 0}, {5, 0}, inf, Physics2D::DefaultRaycastLayers, false, "Near", 2.5f, {-1, 0}},
        {"by layer", {0, 0}, {1, 0}, inf, 1 << 8, true, "Far", 5.5f, {-1, 0}},
        {"too short", {0, 0}, {1, 0}, 2, Physics2D::DefaultRaycastLayers, false, "", 0, {0, 0}},
        {"starts inside", {3, 0}, {1, 0}, inf, Physics2D::DefaultRaycastLayers, true, "Near", 0, {-1, 0}},
        {"edge", {0, 0.5f}, {-1, 0}, inf, Physics2D::DefaultRaycastLayers, true, "Wall", 2, {1, 0}},
        {"from above", {3, 5}, {0, -1}, inf, Physics2D::DefaultRaycastLayers, true, "Near", 4.5f, {0, 1}},
        {"no direction", {0, 0}, {0, 0}, inf, Physics2D::AllLayers, true, "", 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics2D::queriesHitTriggers = c.hitTriggers;
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(hit ? hit.collider->Name() : "", c.hit);
        // A miss has no more to compare, and leaving here keeps the zero direction away from
        // normalize, which would divide by zero.
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.at, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        Vector2 expectedPoint = c.origin + glm::normalize(c.direction) * c.at;
        EXPECT_NEAR(hit.point.x, expectedPoint.x, 1e-4f);
        EXPECT_EQ(hit.transform, hit.collider->GetTransform());
    }
    Physics2D::queriesHitTriggers = true;
    V all;
    // From x -5 the distances are 3, 6, 7.5 and 10.5; times ten they compare as whole numbers.
    for (auto& hit : Physics2D::RaycastAll({-5, 0}, {1, 0}, inf, Physics2D::AllLayers))
        all.push_back(hit.collider->Name() + "@" + std::to_string(static_cast<int>(hit.distance * 10)));
    EXPECT_EQ(all, (V{"Wall@30", "Zone@60", "Near@75", "Far@105"}));
}

TEST(Queries, OverlapColliderTouchingAndDistance) {
    Harness h;
    auto* a = Box("A", 0, 0, 0);
    auto* b = Box("B", 1.5f, 0, -1);
    auto* zone = Box("Zone", 0.5f, 0.5f, 0.5f);
    zone->isTrigger = true;
    std::vector<Collider2D*> found;
    EXPECT_EQ(a->OverlapCollider(ContactFilter2D{}, found), 0);  // the trigger is left out
    EXPECT_EQ(a->OverlapCollider(ContactFilter2D::NoFilter(), found), 1);
    EXPECT_EQ(Names(found), V{"Zone"});
    ColliderDistance2D d = a->Distance(b);
    EXPECT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    // This is the gap between the faces at 0.5 and 1, not between the centres; the difference in
    // depth plays no part.
    EXPECT_NEAR(d.distance, 0.5f, 1e-4f);
    EXPECT_NEAR(d.normal.x, 1, 1e-4f);
    EXPECT_FALSE(a->IsTouching(b));
    EXPECT_TRUE(a->IsTouching(zone));
    EXPECT_TRUE(a->IsTouchingLayers(1));
    b->Owner()->SetLayer(8);
    b->GetTransform()->SetPosition({0.9f, 0, -1});
    // B now begins at 0.4, a tenth inside A, and no step is needed for that to count.
    EXPECT_TRUE(a->IsTouching(b));
    EXPECT_TRUE(a->Distance(b).isOverlapped);
    zone->SetEnabled(false);
    EXPECT_FALSE(a->IsTouchingLayers(1));
    EXPECT_TRUE(a->IsTouchingLayers(1 << 8));
    EXPECT_EQ(a->OverlapCollider(ContactFilter2D::NoFilter(), found), 1);
    EXPECT_EQ(Names(found), V{"B"});
    EXPECT_FALSE(a->Distance(zone).isValid);
    // Bounds follow rotation: a unit box turned 45 degrees reaches half a diagonal.
    a->GetTransform()->SetEulerAngles({0, 0, 45});
    Rect r = a->Bounds();
    EXPECT_NEAR(r.xMax(), std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(r.yMin(), -std::sqrt(0.5f), 1e-4f);
    // The box starts at height 0.55, above the unturned top at 0.5 but below the raised corner at
    // 0.707. The circle lies beyond the slanted side, and mask 1 leaves B out of both queries.
    EXPECT_TRUE(Physics2D::OverlapBox({0, 0.6f}, {0.1f, 0.1f}, 0, 1));
    EXPECT_FALSE(Physics2D::OverlapCircle({0.6f, 0.6f}, 0.1f, 1));
}
