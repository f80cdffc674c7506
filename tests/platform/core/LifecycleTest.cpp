/*
 * Checks when component hooks run as objects are created, switched on and off, built from
 * templates, destroyed or unloaded with their scene. Recorder adds "label:hook" entries to one
 * shared list, and Take returns them and empties it. The tests therefore clear the list first,
 * then act or step frames, and compare what was added since.
 */
#include <gtest/gtest.h>

#include "platform/core/ClassDB.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "support/Harness.h"
#include "support/Recorder.h"

using V = std::vector<std::string>;

TEST(Lifecycle, StepsOfOneComponentOverItsLife) {
    Harness h;
    Recorder::Clear();
    auto* o = SceneObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    EXPECT_EQ(Recorder::Take(), (V{"r:Awake", "r:OnEnable"}));  // at once, on an active object
    // The label is set only after Awake and OnEnable have run, so those two carry the default "r"
    // and later entries carry "a".
    r->label = "a";
    h.Step();
    EXPECT_EQ(Recorder::Take(), (V{"a:Start", "a:Update", "a:LateUpdate"}));
    o->SetActive(false);
    h.Step();
    o->SetActive(true);
    EXPECT_EQ(Recorder::Take(), (V{"a:OnDisable", "a:OnEnable"}));  // no Start again, no Update while off
    // The Ref turns false once the object is gone, which the raw pointer could not show.
    Ref<SceneObject> ref(o);
    Destroy(o);
    EXPECT_TRUE(Recorder::Take().empty());  // deferred to the end of the frame
    EXPECT_TRUE(ref);
    h.Step();
    EXPECT_EQ(Recorder::Take(), (V{"a:OnDisable", "a:OnDestroy"}));  // waiting objects no longer update
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Harness h;
    Recorder::Clear();
    auto* o = SceneObject::Create("A");
    auto* spawner = o->AddComponent<Recorder>();
    spawner->label = "s";
    spawner->onUpdate = [o] {
        // The callback runs on every Update, so the check keeps it from adding another Spawned in
        // the second frame.
        if (!o->GetComponent<Spawned>()) o->AddComponent<Spawned>();
    };
    // Drops the Awake and OnEnable entries that AddComponent caused above.
    Recorder::Clear();
    h.Step();
    EXPECT_EQ(Recorder::Take(), (V{"s:Start", "s:Update", "spawned:Awake", "s:LateUpdate"}));
    h.Step();
    // Start of the new component comes before the Update of the older one: pending Starts run
    // ahead of the frame's Updates.
    EXPECT_EQ(Recorder::Take(), (V{"spawned:Start", "s:Update", "spawned:Update", "s:LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    Harness h;
    Recorder::Clear();
    auto t = Template::FromText(R"({ "name": "P", "active": false,
        "components": [ { "type": "Recorder", "label": "p" } ] })",
                                "inline.json");
    SceneObject* p = Instantiate(*t);
    h.Step();
    EXPECT_TRUE(Recorder::Take().empty());
    p->SetActive(true);
    h.Step();
    EXPECT_EQ(Recorder::Take(), (V{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST(Lifecycle, WholeTreeIsBuiltAndParentedBeforeAnyAwake) {
    Harness h;
    Recorder::Clear();
    auto parent = SceneObject::Create("Parent");
    // The reference "C/G" points two levels down, so it can be resolved only once the grandchild
    // exists.
    auto t = Template::FromText(R"({ "name": "P",
        "components": [ { "type": "Recorder", "label": "p", "probe": { "ref": "C/G" } } ],
        "children": [ { "name": "C", "components": [ { "type": "Recorder", "label": "c" } ],
                        "children": [ { "name": "G", "components": [ { "type": "Recorder", "label": "g" } ] } ] } ] })",
                                "inline.json");
    // The check is a static member that Instantiate reaches through each Awake. It captures locals
    // by reference, so it is reset right after the call and before they go out of scope.
    Recorder::onAwakeCheck = [&](Recorder* r) {
        // In every Awake the whole instance already hangs under its parent and refs resolve.
        EXPECT_EQ(r->Owner()->GetComponentInParent<Transform>()->Owner()->GetScene(), parent->GetScene());
        EXPECT_TRUE(r->GetTransform()->IsChildOf(parent->GetTransform()));
        if (r->label == "p") {
            EXPECT_TRUE(r->probe);
        }
    };
    Instantiate(*t, parent->GetTransform());
    Recorder::onAwakeCheck = nullptr;
    // Parents come before children, and each component is enabled straight after its own Awake,
    // before the next one wakes.
    EXPECT_EQ(Recorder::Take(),
              (V{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "g:Awake", "g:OnEnable"}));
    EXPECT_TRUE(h.Errors().empty());
}

TEST(Lifecycle, SelfDestroyInAwakeStopsTheRestOfTheTree) {
    Harness h;
    Recorder::Clear();
    auto t = Template::FromText(R"({ "name": "P", "components": [
        { "type": "Recorder", "label": "first", "destroySelfInAwake": true },
        { "type": "Recorder", "label": "second" } ],
        "children": [ { "name": "C", "components": [ { "type": "Recorder", "label": "child" } ] } ] })",
                                "inline.json");
    // The root destroys itself while it is still being woken, so there is no object to return.
    EXPECT_EQ(Instantiate(*t), nullptr);
    h.Step(2);
    // The first component was never enabled, so it gets no OnDisable. The second and the child
    // never woke, so they get no OnDestroy either.
    EXPECT_EQ(Recorder::Take(), (V{"first:Awake", "first:OnDestroy"}));
}

TEST(Lifecycle, SceneUnloadDisablesEverythingBeforeDestroyingAnything) {
    Harness h;
    Recorder::Clear();
    SceneManager::RegisterBuilder(90, "A", [] {
        for (const char* n : {"x", "y"}) SceneObject::Create(n)->AddComponent<Recorder>()->label = n;
    });
    SceneManager::RegisterBuilder(91, "B", [] {});
    SceneManager::LoadScene(90);
    h.Step();
    // Removes the entries from building and running scene 90, leaving just the unload to compare.
    Recorder::Clear();
    SceneManager::LoadScene(91);
    // No frame is stepped after LoadScene, so the old scene is torn down within that call. With
    // both OnDisable calls first, neither object has been destroyed while the other is being
    // disabled.
    EXPECT_EQ(Recorder::Take(), (V{"x:OnDisable", "y:OnDisable", "x:OnDestroy", "y:OnDestroy"}));
}

TEST(Lifecycle, DestroyDuringOnDestroyAndTimedDestroy) {
    Harness h;
    Recorder::Clear();
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    a->AddComponent<Recorder>()->label = "a";
    b->AddComponent<Recorder>()->label = "b";
    a->GetComponent<Recorder>()->onDestroy = [b] { Destroy(b); };
    Ref<SceneObject> rb(b);
    Destroy(a, 0.5f);
    // 0.45 s is short of the 0.5 s delay; the further 0.1 s makes 0.55 s and passes it. Destroying
    // a then destroys b from its OnDestroy, with no extra frame for b.
    h.Advance(0.45f);
    EXPECT_TRUE(rb);
    h.Advance(0.1f);
    EXPECT_FALSE(rb);  // the chain ran out within the same end of frame
}
