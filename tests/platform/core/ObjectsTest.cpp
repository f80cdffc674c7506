/*
 * Checks that references, transforms, scenes and events stay correct while objects are destroyed,
 * moved or reloaded. Each test builds a Harness first, then creates objects through static calls
 * and reads the outcome back through getters, listeners or the log. The scene tests register
 * builders under test indices and tell apart loads made between frames, whose result the next
 * lines already see, from loads asked for inside an Update, whose result is read after Step
 * returns.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/Harness.h"
#include "support/Recorder.h"

TEST(Ref, ReadsEmptyOnceItsTargetIsDestroyedAndNeverSeesASlotsNextTenant) {
    Harness h;
    auto* a = SceneObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    Ref<SceneObject> ra(a);
    Ref<Recorder> rr(r);
    // Built from the Ref to the derived type, so this converted copy has to go empty along with
    // its source.
    Ref<Component> rc(rr);
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rr.Get(), nullptr);
    auto* b = SceneObject::Create("B");  // likely reuses the freed slot
    EXPECT_FALSE(ra);
    EXPECT_NE(ra.Get(), b);
}

TEST(Transform, WorldValuesThroughTheTreeAndReparenting) {
    Harness h;
    auto* p = SceneObject::Create("P")->GetTransform();
    auto* c = SceneObject::Create("C", p)->GetTransform();
    p->SetPosition({1, 2, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    c->SetLocalPosition({1, 0, 0});
    // The parent's scale, rotation and position apply in that order: (1,0,0) scales to (2,0,0),
    // turns 90 degrees to (0,2,0) and shifts by (1,2,0) to (1,4,0).
    Vector3 w = c->Position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    EXPECT_NEAR(c->EulerAngles().z, 90, 1e-3);
    // Keeps its world place when moved to another parent, even one flattened to zero scale in z.
    auto* q = SceneObject::Create("Q")->GetTransform();
    q->SetLocalScale({0.5f, 0.5f, 0});
    // Under q's 0.5 scale, world (1,4) needs local x and y of 2 and 8. A z scale of 0 has no
    // inverse, hence the NaN check on the local scale below.
    c->SetParent(q, true);
    EXPECT_NEAR(c->Position().x, 1, 1e-5);
    EXPECT_NEAR(c->Position().y, 4, 1e-5);
    EXPECT_FALSE(std::isnan(c->LocalScale().z));
    EXPECT_EQ(q->ChildCount(), 1);
    EXPECT_EQ(p->ChildCount(), 0);
    // A zero-scale parent gives zeros, never NaN.
    q->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(std::isnan(q->InverseTransformPoint({3, 3, 0}).x));
}

TEST(Transform, SiblingIndexOrdersChildren) {
    Harness h;
    auto* p = SceneObject::Create("P");
    for (const char* n : {"a", "b", "c"}) SceneObject::Create(n, p->GetTransform());
    p->FindChild("c")->GetTransform()->SetAsFirstSibling();
    // The order is already c, a, b after the first move, so this sets the index a has and must
    // leave b at 2.
    p->FindChild("a")->GetTransform()->SetSiblingIndex(1);
    std::string order;
    for (auto& c : p->Children()) order += c->Name();
    EXPECT_EQ(order, "cab");
    EXPECT_EQ(p->FindChild("b")->GetTransform()->GetSiblingIndex(), 2);
}

TEST(Scenes, PersistentObjectsSurviveLoadsAndNotificationsArrive) {
    Harness h;
    SceneManager::RegisterBuilder(90, "A", [] { SceneObject::Create("InA"); });
    SceneManager::RegisterBuilder(91, "B", [] { SceneObject::Create("InB"); });
    std::vector<std::string> seen;
    SceneManager::sceneLoaded.AddListener([&](Scene* s) { seen.push_back("loaded " + s->Name()); });
    SceneManager::sceneUnloaded.AddListener([&](Scene* s) { seen.push_back("unloaded " + s->Name()); });
    SceneManager::LoadScene(90);
    auto* keeper = SceneObject::Create("Keeper");
    // Has to come before the second load: keeper was created while A was active and would
    // otherwise go the way of InA.
    DontDestroyOnLoad(keeper);
    Ref<SceneObject> inA(SceneManager::ActiveScene()->FindRoot("InA"));
    SceneManager::LoadScene(91);
    EXPECT_FALSE(inA);
    EXPECT_TRUE(Ref<SceneObject>(keeper));
    EXPECT_EQ(keeper->GetScene(), SceneManager::PersistentScene());
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded A", "unloaded A", "loaded B"}));
}

TEST(Scenes, LoadsInsideAFrameWaitForItsEndAndAsyncLoadsForALaterFrame) {
    Harness h;
    SceneManager::RegisterBuilder(90, "A", [] {});
    SceneManager::RegisterBuilder(91, "B", [] {});
    SceneManager::LoadScene(90);
    auto* r = SceneObject::Create("R")->AddComponent<Recorder>();
    r->onUpdate = [] { SceneManager::LoadScene(91); };
    h.Step();
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");

    std::shared_ptr<AsyncOperation> op;
    auto* asker = SceneObject::Create("Asker")->AddComponent<Recorder>();
    asker->onUpdate = [&] {
        // The guard makes a single request, so a later Update cannot replace the operation under
        // test.
        if (!op) op = SceneManager::LoadSceneAsync(90);
    };
    h.Step();
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());  // asked for in this frame: done at the end of a later one
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    h.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "A");
    // An unknown index is logged and reads as done, so nothing waits for ever.
    EXPECT_TRUE(SceneManager::LoadSceneAsync(77)->IsDone());
    EXPECT_TRUE(h.Logged("no scene with index 77"));
}

TEST(Events, OwnerBoundListenersVanishWithTheirOwnerAndRaisingUsesACopy) {
    Harness h;
    Event<int> e;
    auto* owner = SceneObject::Create("O");
    std::vector<int> got;
    int selfRemoving = 0;
    e.AddListener(owner, [&](int v) { got.push_back(v); });
    // The id is known only once AddListener returns, so the lambda captures the variable by
    // reference and reads it when raised. The first raise gives 1 and 10; the second, with the
    // owner gone and this listener removed, gives 200 from the listener added here.
    selfRemoving = e.AddListener([&](int v) {
        got.push_back(v * 10);
        e.RemoveListener(selfRemoving);
        e.AddListener([&](int v2) { got.push_back(v2 * 100); });  // runs from the next raise
    });
    e.Invoke(1);
    DestroyImmediate(owner);
    e.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 200}));
}
