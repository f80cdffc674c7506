#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/core/ClassDB.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "support/Harness.h"
#include "support/Recorder.h"

namespace {
bool gRecordHooks = false;
Ref<SceneObject> gDestroyLate;
void Note(const char* what) {
    if (gRecordHooks) Recorder::Events().push_back(what);
}
// The loop's own steps, as it names them; the components below note theirs.
void NoteStep(const char* step) {
    static const std::set<std::string> kept = {"physics", "input", "tweens", "animation", "render"};
    if (kept.count(step)) Note(step);
    // Destroyed once the end-of-frame waits have run, so the deferred destroy shows in this frame.
    if (std::string(step) == "destroy" && gDestroyLate) Destroy(gDestroyLate.Get());
}

class Fixed : public Component {
public:
    void FixedUpdate() override { Note("FixedUpdate"); }
};

class Orderly : public Recorder {
public:
    void Start() override {
        Add("Start");
        StartRoutine(Loop());
        StartRoutine(AtEnd());
        Invoke("Hit", 0);
    }
    Routine Loop() {
        for (;;) {
            co_await Wait::NextFrame();
            Add("routine");
        }
    }
    Routine AtEnd() {
        for (;;) {
            co_await Wait::EndOfFrame();
            Add("endOfFrame");
        }
    }
    void OnDestroy() override { Add("OnDestroy"); }
    static void Reflect(ClassBuilder<Orderly>& t) { t.Base<Recorder>(); }
};
[[maybe_unused]] const bool kOrderlyType = ClassDB::Define<Orderly>("Orderly");
}  // namespace

// The order of one frame, written down once in FrameLoop and relied on everywhere.
TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Harness h(0.02f);  // exactly one fixed step per frame
    auto* o = SceneObject::Create("O");
    o->AddComponent<Fixed>();
    auto* r = o->AddComponent<Orderly>();
    r->label = "c";
    h.Step();  // first frame: Start, the routines begin, the timer is set
    Recorder::Clear();
    gRecordHooks = true;
    gDestroyLate = o;
    FrameLoop::SetStepObserver(NoteStep);
    h.Step();
    FrameLoop::SetStepObserver(nullptr);
    gRecordHooks = false;
    EXPECT_EQ(Recorder::Take(),
              (std::vector<std::string>{"FixedUpdate", "physics", "input", "c:Update", "c:routine", "c:Hit",
                                        "tweens", "animation", "c:LateUpdate", "render", "c:endOfFrame",
                                        "c:OnDisable", "c:OnDestroy"}));
}

TEST(FrameOrder, FixedStepsFollowGameTimeAndAreCapped) {
    struct Case {
        float frame;
        float timeScale;
        std::vector<int> steps;
    };
    for (const Case& c : {Case{1 / 60.f, 1, {0, 1, 1, 1, 1, 1, 0}}, Case{0.05f, 1, {2, 3, 2, 3}},
                          Case{0.02f, 0, {0, 0, 0}}, Case{0.5f, 1, {8, 8}}}) {
        Harness h(c.frame);
        Time::SetTimeScale(c.timeScale);
        std::vector<int> steps;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            h.Step();
            steps.push_back(FrameLoop::FixedStepsLastFrame());
        }
        EXPECT_EQ(steps, c.steps) << "frame " << c.frame << " scale " << c.timeScale;
    }
}
