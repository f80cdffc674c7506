/*
 * Checks calls scheduled by method name on a Recorder, with frames of 0.1 s so that due times fall
 * between or on known frames. A timer follows its component's life, not its object's active state.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/Harness.h"
#include "support/Recorder.h"

TEST(Timers, ByMethodNameFireOnTimeRepeatAndCancel) {
    Harness h(0.1f);
    auto* obj = SceneObject::Create("T");
    auto* r = obj->AddComponent<Recorder>();
    // Due at 0.25 s, so the frames at 0.1 and 0.2 pass without a call and the one at 0.3 makes it.
    r->Invoke("Hit", 0.25f);
    EXPECT_TRUE(r->IsInvoking("Hit"));
    h.Step(2);
    EXPECT_EQ(r->hits, 0);
    h.Step();
    EXPECT_EQ(r->hits, 1);
    EXPECT_FALSE(r->IsInvoking("Hit"));

    r->InvokeRepeating("Hit", 0.1f, 0.2f);
    h.Step(6);
    // Three calls on top of the earlier one; the next is due at 0.7, past these six frames.
    EXPECT_EQ(r->hits, 4);  // at 0.1, 0.3, 0.5 after setting... once per due time
    r->CancelInvoke("Hit");
    h.Step(5);
    EXPECT_EQ(r->hits, 4);
}

TEST(Timers, KeepFiringWhileInactiveAndEndWithTheComponent) {
    Harness h(0.1f);
    auto* obj = SceneObject::Create("T");
    auto* r = obj->AddComponent<Recorder>();
    r->Invoke("Hit", 0.15f);
    obj->SetActive(false);
    h.Step(3);
    EXPECT_EQ(r->hits, 1);
    r->Invoke("Hit", 0.15f);
    // The second timer is still pending here, so destruction has to drop it.
    Destroy(obj);
    h.Step(3);  // gone: nothing to call, nothing crashes
    EXPECT_TRUE(h.Errors().empty());
}

TEST(Timers, UnknownMethodIsLoggedWithTypeAndObject) {
    Harness h(0.1f);
    auto* r = SceneObject::Create("Box")->AddComponent<Recorder>();
    r->Invoke("NoSuchThing", 0);
    h.Step(2);
    EXPECT_TRUE(h.Logged("no method 'NoSuchThing' on Recorder of 'Box'"));
}
