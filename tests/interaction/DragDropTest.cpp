/*
 * Drives draggable objects and containers with a simulated finger and checks where things end up
 * and which events were raised on the way. A typical test builds its scene in a DragDropFixture,
 * sets public fields, calls Wake, then presses, moves, lifts and lets time pass. The fixture
 * gathers event names; TakeEvents hands them over and empties the list, so a check sees just what
 * came since the last call. Shakes and glides take game time, so a final position is read after an
 * Advance long enough to finish them.
 */
#include <gtest/gtest.h>

#include "DragDropFixture.h"
#include "interaction/SpriteRendererGroup.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"

namespace {
using Events = std::vector<std::string>;
const Vector3 kStart{0, -3, 0};

// The tolerance of 0.001 absorbs float error left by the moves. Only x and y are compared, so a
// test that cares about depth needs its own check.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
int HeldOrder(Draggable* d) {
    return d->GetComponent<SortingGroup>()->sortingOrder;
}
}  // namespace

// Two drop zones side by side that meet at x = 0: a drop at x = 0 lies on both.
TEST(DragAndDrop, ReleaseIsAcceptedOnlyByAMatchingWillingContainer) {
    struct Case {
        const char* name;
        const char* left;  // container tags
        const char* right;
        bool leftAccepts;
        Vector3 drop;
        const char* takenBy;  // "" when refused
    };
    // With zone centres at x = -1 and x = 1, a drop at x = 0 leaves the choice to the tags; when
    // both match, Right, the container added second, is expected to win. The drop at {2.5, -4}
    // misses both zones although both tags match, so a tag alone must not be enough.
    const Case cases[] = {
        {"accept", "a", "z", true, {-1.5f, 2, 0}, "Left"},
        {"refused by tag", "b", "z", true, {-1.5f, 2, 0}, ""},
        {"dropped outside", "a", "a", true, {2.5f, -4, 0}, ""},
        {"not accepting", "a", "z", false, {-1.5f, 2, 0}, ""},
        {"over both, right matches", "b", "a", true, {0, 2, 0}, "Right"},
        {"over both, left matches", "a", "b", true, {0, 2, 0}, "Left"},
        {"over both, both match", "a", "a", true, {0, 2, 0}, "Right"},
    };
    for (const Case& c : cases) {
        DragDropFixture f;
        Draggable* ball = f.AddDraggable("Ball", "a", kStart);
        Container* left = f.AddContainer("Left", c.left, {-1, 2, 0});
        f.AddContainer("Right", c.right, {1, 2, 0});
        left->acceptObjects = c.leftAccepts;
        f.Wake();
        f.Drag(kStart, c.drop);
        const std::string taker = c.takenBy;
        // The order counts as well as the content: the container takes the ball before the ball
        // reports the finger up, and the verdict follows that. A refusal has neither a took nor a
        // placed entry.
        Events expected = taker.empty() ? Events{"down Ball", "up Ball", "incorrect Ball"}
                                        : Events{"down Ball", "took Ball in " + taker, "up Ball",
                                                 "correct Ball", "placed " + taker};
        EXPECT_EQ(f.TakeEvents(), expected) << c.name;
        // 1.2 s covers the whole shake and glide back of a refused ball, so the values below are
        // final ones.
        f.h.Advance(1.2f);
        Transform* t = ball->GetTransform();
        if (taker.empty()) {
            EXPECT_EQ(t->Parent()->Owner()->Name(), "Root") << c.name;
            ExpectNear(t->Position(), kStart, c.name);
            EXPECT_NEAR(t->EulerAngles().z, 0, 1e-3) << c.name;
            EXPECT_TRUE(ball->IsDraggable()) << c.name;
            EXPECT_TRUE(f.TakeEvents().empty()) << c.name;
        } else {
            // An accepted ball hangs under a storage object that is itself a child of the
            // container, hence the two steps up.
            EXPECT_EQ(t->Parent()->Parent()->Owner()->Name(), taker) << c.name;
            ExpectNear(t->LocalPosition(), {0, 0, 0}, c.name);
            EXPECT_TRUE(f.TakeEvents().empty()) << c.name;
        }
    }
}

TEST(DragAndDrop, ATagMismatchIsLoggedWithTheDraggablesTag) {
    DragDropFixture f;
    f.AddDraggable("Ball", "apple", kStart);
    f.AddContainer("Left", "pear", {-1, 2, 0});
    f.Wake();
    f.Drag(kStart, {-1, 2, 0});
    // The drop is on the zone, so only the tags can refuse it. The escaped quotes are part of the
    // text searched for.
    EXPECT_TRUE(f.h.Logged("\"apple\""));
}

// The refused drop shakes, glides back and only then takes touches again; with scaling on and
// the default durations it also goes back to its resting order.
TEST(DragAndDrop, ShakeBackIgnoresPressesAndRestoresTheRestingOrder) {
    DragDropFixture f;
    Draggable* ball = f.AddDraggable("Ball", "a", kStart);
    ball->shouldScale = true;
    ball->draggingScale = 1.3f;
    f.Wake();
    f.finger.DownWorld(kStart);
    f.h.Step();
    // A held ball has order 25 and a resting one 20, as the end of the test checks.
    EXPECT_EQ(HeldOrder(ball), 25);
    f.finger.MoveWorld({2, -3, 0});
    f.h.Advance(0.6f);
    EXPECT_NEAR(ball->GetTransform()->LocalScale().x, 1.3f, 1e-3);
    f.finger.UpWorld({2, -3, 0});
    f.h.Step();
    EXPECT_FALSE(ball->IsDraggable());
    f.TakeEvents();
    // A press in the middle of the shake: nothing happens.
    f.h.Advance(0.2f);
    // The ball is moving, so the press must aim at where it is now; a press that missed it would
    // let the test pass for the wrong reason.
    Vector3 here = ball->GetTransform()->Position();
    f.finger.DownWorld(here);
    f.h.Step();
    f.finger.MoveWorld({-2, 0, 0});
    f.h.Step();
    f.finger.UpWorld({-2, 0, 0});
    f.h.Step();
    EXPECT_TRUE(f.TakeEvents().empty());
    f.h.Advance(1.0f);
    ExpectNear(ball->GetTransform()->Position(), kStart, "back");
    EXPECT_NEAR(ball->GetTransform()->LocalScale().x, 1.f, 1e-3);
    EXPECT_TRUE(ball->IsDraggable());
    EXPECT_EQ(HeldOrder(ball), 20);
}

TEST(DragAndDrop, ReleaseInMidFlightStopsTheFollowMovesAndGoesWhereTheFingerIs) {
    DragDropFixture f;
    Draggable* ball = f.AddDraggable("Ball", "a", kStart);
    // With None a refused ball is not sent back: it stays at the drop, and it stays undraggable
    // until SetIsDraggable(true) is called.
    ball->onIncorrectHandle = Draggable::ObjectResetType::None;
    f.Wake();
    f.finger.DownWorld(kStart);
    f.h.Step();
    f.finger.MoveWorld({2, 0, 0});
    f.h.Step();
    f.finger.UpWorld({2, 0, 0});
    f.h.Step();
    // The OutBack follow moves would overshoot; the release's straight move ends on the spot.
    f.h.Advance(0.5f);
    ExpectNear(ball->GetTransform()->Position(), {2, 0, 0}, "stays where dropped");
    EXPECT_FALSE(ball->IsDraggable());
    ball->SetIsDraggable(true);
    f.TakeEvents();
    // A press at {2, 0, 0} is felt only if the ball rests there and takes touches again.
    f.Drag({2, 0, 0}, {1, 1, 0});
    EXPECT_EQ(f.TakeEvents(), (Events{"down Ball", "up Ball", "incorrect Ball"}));
}

// Stored under the container object itself, the ball's own colliders sit in the container's
// tree; a drop far from the zone must still be refused.
TEST(DragAndDrop, AStoredObjectNeverAcceptsItself) {
    DragDropFixture f;
    Draggable* ball = f.AddDraggable("Ball", "a", kStart);
    Container* left = f.AddContainer("Left", "a", {-1, 2, 0});
    // Slots are local to the storage parent, here the container at {-1, 2, 0}, so {1, -5, 0} lands
    // at {0, -3, 0} in the world, which is kStart.
    left->storageParent = left->GetTransform();
    left->useFixedPositions = true;
    left->fixedPositions = {{1, -5, 0}};  // back at the start, away from the zone
    f.Wake();
    f.Drag(kStart, {-1, 2, 0});
    f.h.Advance(0.2f);
    ExpectNear(ball->GetTransform()->Position(), kStart, "slot");
    f.TakeEvents();
    // Both tags are "a", so only the place of the drop can refuse the ball. If its own colliders
    // counted as the container's zone, it would be accepted anywhere.
    f.Drag(kStart, {2.5f, -4, 0});
    EXPECT_EQ(f.TakeEvents(), (Events{"down Ball", "up Ball", "incorrect Ball"}));
}

TEST(DragAndDrop, APressDuringThePlacementGlideIsIgnored) {
    DragDropFixture f;
    Draggable* ball = f.AddDraggable("Ball", "a", kStart);
    Container* left = f.AddContainer("Left", "a", {-1, 2, 0});
    left->animate = true;
    left->useFixedPositions = true;
    left->fixedPositions = {{0, -1, 0}};
    f.Wake();
    f.Drag(kStart, {-1, 2, 0});
    f.TakeEvents();
    // After 0.15 s the ball is still gliding to its slot at {-1, 1, 0} in the world. The drag from
    // its momentary position must raise no "down Ball"; the one event is the placement at the end.
    f.h.Advance(0.15f);
    Vector3 mid = ball->GetTransform()->Position();
    f.Drag(mid, {2.5f, -4, 0});
    f.h.Advance(0.5f);
    EXPECT_EQ(f.TakeEvents(), Events{"placed Left"});
    ExpectNear(ball->GetTransform()->Position(), {-1, 1, 0}, "slot");
    f.Drag({-1, 1, 0}, {-1, 2, 0});
    EXPECT_EQ(f.TakeEvents()[0], "down Ball");
}

TEST(DragAndDrop, BoundingBoxKeepsTheWholeObjectInside) {
    DragDropFixture f;
    SceneObject* area = SceneObject::Create("Area", f.root->GetTransform());
    auto* box = area->AddComponent<BoxCollider2D>();
    // A 4 x 4 box at the origin reaches from -2 to 2 on each axis. The ball's half size of 0.5
    // must fit inside too, so a drop at {3, 5} ends at 2 - 0.5 = 1.5 on both.
    box->size = {4, 4};
    box->isTrigger = true;
    Draggable* ball = f.AddDraggable("Ball", "a", {0, 0, 0});
    ball->boundingBox = box;
    ball->onIncorrectHandle = Draggable::ObjectResetType::None;
    f.Wake();
    // The box is only a measure: it is disabled after waking, and the clamp still works.
    EXPECT_FALSE(box->IsEnabled());
    f.Drag({0, 0, 0}, {3, 5, 0});
    f.h.Advance(0.5f);
    ExpectNear(ball->GetTransform()->Position(), {1.5f, 1.5f, 0}, "clamped");
}

TEST(DragAndDrop, PlacementByContainerSettings) {
    struct Case {
        const char* name;
        bool fixed;
        std::vector<Vector3> slots;
        bool animate;
        bool storage;
    };
    // Four balls share three slots in the first row, so the index wraps: ball 3 gets slot 3 % 3 =
    // 0, the same as ball 0.
    const Case cases[] = {
        {"three fixed slots, used in turn", true, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, true},
        {"fixed but no slots: random in the box", true, {}, false, true},
        {"random slots, animated", false, {}, true, true},
        {"no storage parent: nothing moves", false, {}, false, false},
    };
    for (const Case& c : cases) {
        DragDropFixture f;
        std::vector<Draggable*> balls;
        for (int i = 0; i < 4; ++i)
            balls.push_back(f.AddDraggable("Ball" + std::to_string(i), "a", {-2.f + i, -3, 0}));
        Container* box = f.AddContainer("Box", "a", {0, 2, 0});
        box->useFixedPositions = c.fixed;
        box->fixedPositions = c.slots;
        box->animate = c.animate;
        box->minStoragePosition = {-1, -0.5f, 0};
        box->maxStoragePosition = {1, 0.5f, 0};
        box->setScaleOnHandle = true;
        box->childLocalScale = 0.5f;
        if (!c.storage) box->storageParent = {};
        f.Wake();
        // The container is called directly, without a finger. It answers true even with no storage
        // parent, yet then the ball keeps its parent and position and no placed event is raised.
        for (Draggable* b : balls) EXPECT_TRUE(box->OnHandlingObject(b)) << c.name;
        f.h.Advance(c.animate ? 0.25f : 0.05f);
        if (c.animate) {
            // One event per ball so far; a ball already placed would add another. Reading the list
            // also empties it, so the count below starts from here.
            EXPECT_TRUE(f.TakeEvents().size() == 4) << c.name << ": not placed yet";
        }
        f.h.Advance(0.6f);
        int placed = 0;
        for (const std::string& e : f.TakeEvents()) placed += e == "placed Box";
        EXPECT_EQ(placed, c.storage ? 4 : 0) << c.name;
        for (int i = 0; i < 4; ++i) {
            Transform* t = balls[static_cast<size_t>(i)]->GetTransform();
            if (!c.storage) {
                EXPECT_EQ(t->Parent()->Owner()->Name(), "Root") << c.name;
                ExpectNear(t->Position(), {-2.f + i, -3, 0}, c.name);
                continue;
            }
            Vector3 p = t->LocalPosition();
            if (!c.slots.empty()) {
                ExpectNear(p, c.slots[static_cast<size_t>(i) % c.slots.size()], c.name);
            } else {
                EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= -0.5f && p.y <= 0.5f) << c.name;
            }
            EXPECT_NEAR(t->LocalScale().x, 0.5f, 1e-3) << c.name;
        }
    }
}

TEST(DragAndDrop, InteractionColliderIsFoundOrMadeFromTheTouchCollider) {
    DragDropFixture f;
    SceneObject* round = SceneObject::Create("Round", f.root->GetTransform());
    auto* circle = round->AddComponent<CircleCollider2D>();
    circle->radius = 0.7f;
    circle->offset = {0.2f, 0};
    auto* made = round->AddComponent<Draggable>();
    Container* box = f.AddContainer("Box", "a", {0, 2, 0});
    f.Wake();
    // The cast gives null for any other shape, and the assertion stops the test before that null
    // is used. The copy keeps radius and offset but has its own object and layer and is no
    // trigger.
    auto* copy = dynamic_cast<CircleCollider2D*>(made->interactionCollider2D.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Owner()->Name(), Entity::InteractionColliderName);
    EXPECT_EQ(copy->Owner()->Layer(), Entity::InteractionLayer());
    EXPECT_FLOAT_EQ(copy->radius, 0.7f);
    EXPECT_FLOAT_EQ(copy->offset.x, 0.2f);
    EXPECT_FALSE(copy->isTrigger);
    EXPECT_EQ(made->touchCollider2D.Get(), circle);
    // The container's own zone child is reused, not doubled.
    EXPECT_EQ(box->interactionCollider2D->Owner()->Parent(), box->Owner());
    EXPECT_EQ(box->Owner()->GetComponentsInChildren<Collider2D>().size(), 1u);
}

TEST(SpriteRendererGroup, ReadsTheFirstRendererWritesAllAndSurvivesAnEmptyList) {
    DragDropFixture f;
    SceneObject* o = SceneObject::Create("Group", f.root->GetTransform());
    auto* group = o->AddComponent<SpriteRendererGroup>();
    f.Wake();
    // With no renderers the getters fall back to alpha 1 and order 0, and SetAlpha must simply
    // have no target.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    EXPECT_EQ(group->SortingOrder(), 0);
    group->SetAlpha(0.5f);
    auto* a = o->AddComponent<SpriteRenderer>();
    a->color = Color(1, 0, 0, 1);
    auto* b = SceneObject::Create("Child", o->GetTransform())->AddComponent<SpriteRenderer>();
    // Both renderers were added after waking, so the group has to collect them now: one from its
    // own object, one from the child.
    group->PopulateSpriteRenderersWithChildren();
    group->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(a->color.r, 1.f);
    EXPECT_FLOAT_EQ(b->color.a, 0.25f);
    group->SetSortingOrder(7);
    EXPECT_EQ(b->sortingOrder, 7);
    group->FadeOut(0.2f);
    f.h.Advance(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(b->color.a, 0.f);
}
