/*
 * Pins down when routines start, resume and stop, measured in Update counts of a Waiter component.
 * StartRoutine runs the body up to its first wait; after that each Step first raises the frame
 * count and then lets due routines continue, so a condition on the count sees the new value. Most
 * tests therefore compare a recorded frame number or tick count with one worked out from the frame
 * length. The rest cover what ends a routine: its handle, its object, itself or an exception.
 */
#include <gtest/gtest.h>

#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/Harness.h"
#include "support/Recorder.h"

namespace {
// Runs one routine and counts the frames until it passes its wait.
class Waiter : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    int frames = 0;
    // Kept on the component so that a routine body can reach its own handle and stop itself.
    RoutineHandle handle;
    void Update() override { ++frames; }
    void Resumed() { log.push_back("after@" + std::to_string(frames)); }
};

// A wait whose deadline is set in Begin rather than at construction, which is what lets one object
// serve several waits in turn.
class Reusable : public CustomWait {
public:
    int begins = 0;
    double until = 0;
    void Begin() override {
        ++begins;
        until = Time::TimeD() + 0.1;
    }
    // The small margin absorbs rounding in the summed frame times; without it five frames of 0.02
    // s could fall just short of 0.1 s and cost a sixth.
    bool KeepWaiting() override { return Time::TimeD() + 1e-6 < until; }
};

// Takes the log by reference, and the coroutine keeps only that reference, so the caller's vector
// must outlive the routine.
Routine Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await Wait::Seconds(0.05f);
    log.push_back("child-end");
}
}  // namespace

TEST(Routine, EachWaitKindAndWhenItResumes) {
    // Static so that the lambda below can use it without a capture.
    static Reusable reusable;
    struct Case {
        const char* name;
        std::function<Routine(Waiter*)> wait;
        int resumesAtFrame;  // value of Update count when it resumed (frames of 0.02 s)
    };
    const std::vector<Case> cases = {
        {"zero seconds still yields a frame",
         [](Waiter* w) -> Routine {
             co_await Wait::Seconds(0);
             w->Resumed();
         },
         1},
        {"next frame",
         [](Waiter* w) -> Routine {
             co_await Wait::NextFrame();
             w->Resumed();
         },
         1},
        {"seconds of game time",
         [](Waiter* w) -> Routine {
             co_await Wait::Seconds(0.1f);
             w->Resumed();
         },
         5},
        {"until already true",
         [](Waiter* w) -> Routine {
             co_await Wait::Until([] { return true; });
             w->Resumed();
         },
         1},
        {"until set later",
         [](Waiter* w) -> Routine {
             co_await Wait::Until([w] { return w->frames >= 3; });
             w->Resumed();
         },
         3},
        {"while",
         [](Waiter* w) -> Routine {
             co_await Wait::While([w] { return w->frames < 4; });
             w->Resumed();
         },
         4},
        {"custom wait object",
         [](Waiter* w) -> Routine {
             co_await reusable;
             w->Resumed();
         },
         5},
        // The child's 0.05 s end at frame 3; the awaiting routine goes on in the frame after.
        {"another routine",
         [](Waiter* w) -> Routine {
             co_await Child(w->log);
             w->Resumed();
         },
         4},
        {"end of frame resumes in the same frame",
         [](Waiter* w) -> Routine {
             co_await Wait::EndOfFrame();
             w->Resumed();
         },
         1},
    };
    for (const Case& c : cases) {
        Harness h(0.02f);
        auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
        // The pointer is a coroutine parameter and is copied into the coroutine's own frame, so it
        // stays valid after this call returns.
        w->handle = w->StartRoutine(c.wait(w));
        // Holds for every case, since even a zero wait or a condition that is already true
        // suspends once.
        EXPECT_TRUE(w->handle.IsRunning()) << c.name;
        // Eight frames are enough for the slowest cases, which resume at frame 5.
        h.Step(8);
        ASSERT_FALSE(w->log.empty());
        // Only the last entry is compared, because the child routine writes its own lines to the
        // same log first.
        EXPECT_EQ(w->log.back(), "after@" + std::to_string(c.resumesAtFrame)) << c.name;
        EXPECT_FALSE(w->handle.IsRunning()) << c.name;
    }
    EXPECT_EQ(reusable.begins, 1);
}

TEST(Routine, ReusedWaitObjectTimesEachWaitFromWhereItIsReached) {
    Harness h(0.02f);
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    auto wait = std::make_shared<Reusable>();
    std::vector<int> resumed;
    // The first wait begins at time 0 and ends at 0.1 s, frame 5. The second begins there, so its
    // deadline is 0.2 s, frame 10. A deadline fixed once would let the second wait end too early.
    w->StartRoutine([w, wait, &resumed]() -> Routine {
        co_await wait;
        resumed.push_back(w->frames);
        co_await wait;
        resumed.push_back(w->frames);
    });
    h.Step(12);
    EXPECT_EQ(resumed, (std::vector<int>{5, 10}));
    EXPECT_EQ(wait->begins, 2);
}

TEST(Routine, StopsByHandleDeactivationDestructionAndItself) {
    enum How { ByHandle, ByDeactivation, ByDestroy, ByStopAll, Itself };
    for (How how : {ByHandle, ByDeactivation, ByDestroy, ByStopAll, Itself}) {
        Harness h;
        auto* obj = SceneObject::Create("W");
        auto* w = obj->AddComponent<Waiter>();
        int ticks = 0;
        w->handle = w->StartRoutine([w, &ticks, how]() -> Routine {
            for (;;) {
                ++ticks;
                // Runs on the second tick, inside Step, when StartRoutine has long returned and
                // the handle is stored. The body still goes on to its next wait after the stop,
                // and must not be resumed from it.
                if (how == Itself && ticks == 2) w->StopRoutine(w->handle);
                co_await Wait::NextFrame();
            }
        });
        h.Step();
        // One tick comes from the start itself and one from the frame.
        EXPECT_EQ(ticks, 2) << how;
        switch (how) {
            case ByHandle:
                w->StopRoutine(w->handle);
                break;
            case ByDeactivation:
                obj->SetActive(false);
                break;
            case ByDestroy:
                Destroy(obj);
                break;
            case ByStopAll:
                w->StopAllRoutines();
                break;
            case Itself:
                break;
        }
        h.Step(3);
        if (how == ByDeactivation) obj->SetActive(true), h.Step(2);  // not resumed on reactivation
        EXPECT_EQ(ticks, 2) << how;
        // A stopped routine must also leave the scheduler, not merely stay suspended in it.
        EXPECT_EQ(RoutineScheduler::Count(), 0u) << how;
    }
}

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    Harness h;
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    std::vector<std::string> log;
    w->StartRoutine([&log]() -> Routine {
        log.push_back("a");
        co_await Child(log);
        log.push_back("b");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"a", "child-start"}));
}

TEST(Routine, LambdaCapturesOutliveTheStartingScopeAndInactiveObjectsStartNothing) {
    Harness h;
    auto* obj = SceneObject::Create("W");
    auto* w = obj->AddComponent<Waiter>();
    {
        std::string message = "kept";
        // A coroutine lambda's captures live in the closure object, not in the coroutine's frame.
        // The closure here is a temporary, so StartRoutine has to keep it alive until the routine
        // ends, or message would dangle at the resume.
        w->StartRoutine([message, w]() -> Routine {
            co_await Wait::NextFrame();
            w->log.push_back(message);
        });
    }
    h.Step(2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"kept"}));
    obj->SetActive(false);
    auto handle = w->StartRoutine([]() -> Routine { co_await Wait::NextFrame(); });
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(h.Logged("was not started: its object is inactive"));
}

// A condition capturing more than std::function keeps inline lives on the heap; a wait that
// destroyed it twice crashed (a double free under the sanitizers).
TEST(Routine, ConditionsWithManyCapturesAreWaitedOnAndFreedOnce) {
    Harness h;
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine([w]() -> Routine {
        for (int round = 0; round < 2; ++round) {
            double a = 1, b = 2, c = 3;
            // With a, b and c at 1, 2 and 3 this reads frames + 6 > 10, first true at frame 5. In
            // the second round it is true from the outset.
            co_await Wait::Until([w, &a, &b, &c] { return w->frames + a + b + c > 8 + 2 * a; });
            // The flag is never set, so this condition is false when first asked and the wait ends
            // without depending on the sums.
            co_await Wait::While([w, &a, &b, &c] { return w->flag && a + b + c > 0; });
            w->Resumed();
        }
    });
    h.Step(12);
    ASSERT_EQ(w->log.size(), 2u);
}

TEST(Routine, PersistentOwnerKeepsRunningAcrossASceneLoad) {
    Harness h;
    SceneManager::RegisterBuilder(90, "A", [] {});
    auto* obj = SceneObject::Create("Keeper");
    DontDestroyOnLoad(obj);
    auto* w = obj->AddComponent<Waiter>();
    int ticks = 0;
    w->StartRoutine([&ticks]() -> Routine {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    });
    SceneManager::LoadScene(90);
    h.Step(3);
    // One tick at the start plus three frames. The load itself must neither drop the routine nor
    // run it an extra time.
    EXPECT_EQ(ticks, 4);
}

TEST(Routine, AnExceptionStopsOnlyThatRoutineWithALogLine) {
    Harness h;
    auto* w = SceneObject::Create("W")->AddComponent<Waiter>();
    auto handle = w->StartRoutine([]() -> Routine {
        // Suspending first makes the throw happen while the scheduler resumes the routine, not
        // inside the StartRoutine call.
        co_await Wait::NextFrame();
        throw std::runtime_error("boom");
    });
    h.Step(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(h.Logged("stopped by an exception: boom"));
}
