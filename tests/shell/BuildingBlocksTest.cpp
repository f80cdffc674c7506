/*
 * Exercises the small components that scenes are wired from: an object pool, a position shuffler,
 * a delayed event and three event relays. The tests start a Harness before they make any object,
 * then build the scene in code or from template text. Random results are checked in two ways: by
 * what has to hold for whatever was drawn, such as an unchanged set of positions, or by first
 * searching for a seed that gives a known order. What the components log or pass to Recorder shows
 * whether and in what order they ran.
 */
#include <gtest/gtest.h>

#include <set>

#include "interaction/CustomExtensions.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "shell/blocks/DelayedEvent.h"
#include "shell/blocks/EventSequence.h"
#include "shell/blocks/GameEvent.h"
#include "shell/blocks/ImplicitEvent.h"
#include "shell/blocks/PositionShuffler.h"
#include "shell/blocks/SceneObjectPool.h"
#include "support/Harness.h"
#include "support/Recorder.h"

TEST(SceneObjectPool, StoresOneObjectPerNameAndHandsItBackDetachedAndInactive) {
    Harness h;
    auto* pool = SceneObject::Create("Game Object Pool")->AddComponent<SceneObjectPool>();
    SceneObject* parent = SceneObject::Create("Level");
    SceneObject* a = SceneObject::Create("A", parent->GetTransform());
    SceneObject* b = SceneObject::Create("B", parent->GetTransform());
    // A position away from the origin, so that a reset on the way into the pool would show in the
    // check below.
    a->GetTransform()->SetPosition({1, 2, 0});

    EXPECT_TRUE(pool->PutObject("a", a));
    EXPECT_EQ(a->Parent(), pool->Owner());
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform()->Position(), Vector3(1, 2, 0));

    // The name is taken: the second object is not touched at all.
    EXPECT_FALSE(pool->PutObject("a", b));
    EXPECT_EQ(b->Parent(), parent);
    EXPECT_TRUE(b->ActiveSelf());

    // "b" was never stored, because the put of the second object was refused under the name "a".
    // Handing an object out also removes its entry, so the second request for "a" finds nothing.
    // The object comes back without a parent and still inactive: placing and activating it is up
    // to the caller.
    EXPECT_EQ(pool->GetObject("b"), nullptr);
    EXPECT_EQ(pool->GetObject("a"), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool->GetObject("a"), nullptr);

    // Taking the first object out freed the name "a", so the second one can have it now. A null
    // object is refused even under a name nobody uses.
    EXPECT_TRUE(pool->PutObject("a", b));
    EXPECT_FALSE(pool->PutObject("none", nullptr));
}

TEST(SceneObjectPool, AnObjectDestroyedWhilePooledIsNeverHandedOutAndFreesItsName) {
    Harness h;
    auto* pool = SceneObject::Create("Pool")->AddComponent<SceneObjectPool>();
    SceneObject* a = SceneObject::Create("A");
    ASSERT_TRUE(pool->PutObject("a", a));
    Destroy(a);
    h.Step();
    EXPECT_EQ(pool->GetObject("a"), nullptr);

    // Here nobody asks for the destroyed object first, so PutObject itself has to notice that the
    // entry under "b" is dead. In the half above, the request could have been what cleared it.
    SceneObject* b = SceneObject::Create("B");
    ASSERT_TRUE(pool->PutObject("b", b));
    Destroy(b);
    h.Step();
    SceneObject* c = SceneObject::Create("C");
    EXPECT_TRUE(pool->PutObject("b", c));
    EXPECT_EQ(pool->GetObject("b"), c);
}

namespace {
// Gives a shuffler for tests that call Shuffle themselves. The flag is cleared before the first
// transform is listed, so the places set up by the test still hold when it makes its own call.
PositionShuffler* MakeShuffler(std::vector<Transform*> ts) {
    auto* s = SceneObject::Create("Shuffler")->AddComponent<PositionShuffler>();
    s->shuffleAtAwake = false;
    for (Transform* t : ts) s->transforms.push_back(t);
    return s;
}
Transform* At(const char* name, Vector3 p) {
    Transform* t = SceneObject::Create(name)->GetTransform();
    t->SetPosition(p);
    return t;
}
}  // namespace

TEST(PositionShuffler, ObjectsTradePlacesAndKeepTheSetOfPositions) {
    Harness h;
    // A single object has nowhere else to go and must stay where it is, but the shuffle still runs
    // and logs.
    Transform* only = At("Only", {3, 4, 0});
    MakeShuffler({only})->Shuffle();
    EXPECT_EQ(only->Position(), Vector3(3, 4, 0));
    EXPECT_TRUE(h.Logged("Shuffled"));

    // Object i stands at (i, -i), so x alone identifies a position, and y = -x fails as soon as
    // the axes are shuffled apart.
    std::vector<Transform*> five;
    std::multiset<float> before;
    for (int i = 0; i < 5; ++i) {
        five.push_back(At("T", {float(i), float(-i), 0}));
        before.insert(float(i));
    }
    auto* s = MakeShuffler(five);
    s->transforms.insert(s->transforms.begin() + 2, Ref<Transform>());  // an unset entry takes no part
    s->Shuffle();
    std::multiset<float> after;
    for (Transform* t : five) {
        after.insert(t->Position().x);
        EXPECT_EQ(t->Position().y, -t->Position().x);  // whole positions move, not single axes
    }
    // The sets are compared, not the order, since a draw may leave an object where it was. What
    // must hold is that 0 to 4 each turn up once: no position lost, none used twice.
    EXPECT_EQ(after, before);
}

TEST(PositionShuffler, TwoObjectsSwapAboutHalfTheTime) {
    Harness h;
    Transform* a = At("A", {-1, 0, 0});
    Transform* b = At("B", {1, 0, 0});
    auto* s = MakeShuffler({a, b});
    int swapped = 0;
    const int runs = 2000;
    for (int i = 0; i < runs; ++i) {
        // Both go back to their starting sides before each shuffle, so a positive x for A means
        // that this run swapped them, whatever the runs before it did.
        a->SetPosition({-1, 0, 0});
        b->SetPosition({1, 0, 0});
        s->Shuffle();
        swapped += a->Position().x > 0;
        ASSERT_EQ(a->Position().x, -b->Position().x);
    }
    // The limits are 900 and 1100 swaps of 2000. A fair draw gives 1000 with a standard deviation
    // of about 22, so chance alone hardly ever leaves this range, while a shuffle that clearly
    // favours one outcome does.
    EXPECT_GT(swapped, runs * 0.45);
    EXPECT_LT(swapped, runs * 0.55);
}

TEST(PositionShuffler, ChildrenMoveOneAfterAnotherToTheDrawnSiblingPositions) {
    Harness h;
    // Find a seed whose draws give the list [2, 0, 3, 1]; then, moving with shifts:
    // ABCD -> A to 2: BCAD -> C to 0: CBAD -> A to 3: CBDA -> A to 1: CABD.
    uint64_t seed = 0;
    // Four entries have 24 orders, so trying seeds from 0 upwards should soon meet the wanted one.
    // InitState comes before each try, which ties the order found to the seed alone.
    for (;; ++seed) {
        Random::InitState(seed);
        std::vector<int> order = {0, 1, 2, 3};
        CustomExtensions::Shuffle(order);
        if (order == std::vector<int>{2, 0, 3, 1}) break;
    }
    SceneObject* row = SceneObject::Create("Row");
    for (const char* n : {"A", "B", "C", "D"}) SceneObject::Create(n, row->GetTransform());
    auto* s = SceneObject::Create("Shuffler")->AddComponent<PositionShuffler>();
    s->shuffleAtAwake = false;
    s->parentOfChildrenToShuffle = row->GetTransform();
    // The search has used up draws, so the generator is set back just before the call. The
    // expected names hold only if Shuffle_Children draws its order as CustomExtensions::Shuffle
    // does for {0, 1, 2, 3}.
    Random::InitState(seed);
    s->Shuffle_Children();
    std::string names;
    for (int i = 0; i < row->ChildCount(); ++i) names += row->Child(i)->Name();
    EXPECT_EQ(names, "CABD");
    EXPECT_TRUE(h.Logged("Shuffled Children"));
}

TEST(PositionShuffler, ShufflesWhenItsObjectIsActivated) {
    Harness h;
    auto t = Template::FromText(R"({ "name": "Board", "active": false,
        "components": [ { "type": "PositionShuffler", "transforms": ["A", "B"],
                          "shuffleChildren": true, "parentOfChildrenToShuffle": "Row" } ],
        "children": [ { "name": "A", "position": [-1, 0, 0] }, { "name": "B", "position": [1, 0, 0] },
                      { "name": "Row", "children": [ { "name": "X" }, { "name": "Y" } ] } ] })",
                                "board.json");
    // The template leaves shuffleAtAwake out, so the component's default has to start the shuffle.
    // The board comes up inactive, which must hold the shuffle back until SetActive.
    SceneObject* board = Instantiate(*t);
    EXPECT_FALSE(h.Logged("Shuffled"));
    board->SetActive(true);
    EXPECT_EQ(h.CountLogged("Shuffled"), 2);  // "Shuffled" and "Shuffled Children"
    EXPECT_EQ(h.CountLogged("Shuffled Children"), 1);
}

TEST(DelayedEvent, FiresOnceAfterItsDelayUnlessDeactivatedFirst) {
    struct Case {
        const char* name;
        float deactivateAt;  // negative: never
        int expected;
    };
    for (const Case& c : {Case{"left alone", -1, 1}, Case{"deactivated at half the delay", 0.5f, 0}}) {
        Harness h(0.01f);
        SceneObject* o = SceneObject::Create("Delayed");
        auto* d = o->AddComponent<DelayedEvent>();
        d->delayInSeconds = 1;
        int fired = 0;
        d->event.AddListener([&] { ++fired; });
        if (c.deactivateAt > 0) {
            h.Advance(c.deactivateAt);
            o->SetActive(false);
            h.Advance(0.1f);
            o->SetActive(true);  // the first frame is over: nothing starts again
        }
        // Brings both cases to 0.95 s: 0.95 in one go, or 0.5 + 0.1 + 0.35. The next 0.1 s passes
        // the delay of 1 s. The last 3 s would catch a second firing, and also a delay that began
        // again on reactivation at 0.6 s, which would end at 1.6 s.
        h.Advance(0.95f - (c.deactivateAt > 0 ? c.deactivateAt + 0.1f : 0));
        EXPECT_EQ(fired, 0) << c.name;
        h.Advance(0.1f);
        EXPECT_EQ(fired, c.expected) << c.name;
        h.Advance(3);
        EXPECT_EQ(fired, c.expected) << c.name;
    }
}

TEST(EventRelays, ContentWiredEventsRaiseInListOrderThroughTheirMethodNames) {
    Harness h;
    // The sequence lists C, A, B while the children stand as A, B, C, so the expected order can
    // only come from the list and not from the hierarchy.
    auto t = Template::FromText(R"({ "name": "Relays",
        "components": [
          { "type": "EventSequence", "sequenceEvents": [
              [ { "target": "C", "method": "Recorder.Hit" } ],
              [ { "target": "A", "method": "Recorder.Hit" } ],
              [ { "target": "B", "method": "Recorder.Hit" } ] ] },
          { "type": "ImplicitEvent", "event": [ { "target": "A", "method": "Recorder.HitString", "arg": "implicit" } ] },
          { "type": "GameEvent", "Event": [ { "target": "B", "method": "Recorder.HitString", "arg": "game" } ] } ],
        "children": [ { "name": "A", "components": [ { "type": "Recorder", "label": "a" } ] },
                      { "name": "B", "components": [ { "type": "Recorder", "label": "b" } ] },
                      { "name": "C", "components": [ { "type": "Recorder", "label": "c" } ] } ] })",
                                "relays.json");
    SceneObject* root = Instantiate(*t);
    ASSERT_TRUE(root);
    EXPECT_TRUE(h.Errors().empty());
    // Drops whatever the recorders noted while the objects came up, leaving only the calls the
    // sequence makes.
    Recorder::Clear();
    ASSERT_TRUE(ClassDB::Call(root->GetComponent<EventSequence>(), "InvokeEventSequence"));
    EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"c:Hit", "a:Hit", "b:Hit"}));

    // "Invoke" from content reaches the event, not the engine's timers by name.
    ASSERT_TRUE(ClassDB::Call(root->GetComponent<ImplicitEvent>(), "Invoke"));
    ASSERT_TRUE(ClassDB::Call(root->GetComponent<GameEvent>(), "InvokeGameEvent"));
    EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"a:HitString", "b:HitString"}));
    EXPECT_EQ(root->FindPath("A")->GetComponent<Recorder>()->lastString, "implicit");
    EXPECT_EQ(root->FindPath("B")->GetComponent<Recorder>()->lastString, "game");
}
