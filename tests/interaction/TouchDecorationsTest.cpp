/*
 * Drives a touch sound, a particle recolourer and a simulated rope as live components, each in a
 * scene of its own. A fixture or the test body builds the objects, sets their public fields and
 * lets the Harness run frames; the checks then read what the frames left behind. The sound tests
 * read the plays that AudioRecorder noted, the rope tests read the simulated points and the drawn
 * line. The fields are set before the frames that use them, and each test starts from a fresh
 * Harness, so no scene is shared between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/SoundManager.h"
#include "interaction/ParticleColorHandler.h"
#include "interaction/Rope.h"
#include "interaction/SoundOnTouch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/Harness.h"

namespace {
// Builds silence of the wanted length in one channel at 8000 samples a second: 0.45 s gives 3600
// zero samples. The tests look at the clip's name and length, so its content does not matter.
AudioClipPtr Clip(const std::string& name, float seconds) {
    return AudioClip::FromFloats(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.f), 1, 8000);
}

// A toy with the given clips, beside a SoundManager in the same scene. The Harness is the first
// member, so it is built before the recorder and the objects, and destroyed after the recorder.
// The clips are assigned before the first step, so that frame already runs with them.
struct TouchFixture {
    Harness h;
    AudioRecorder audio;
    SoundOnTouch* toy = nullptr;
    explicit TouchFixture(std::vector<AudioClipPtr> clips) {
        SceneObject::Create("Sounds")->AddComponent<SoundManager>();
        SceneObject* o = SceneObject::Create("Toy");
        toy = o->AddComponent<SoundOnTouch>();
        toy->toPlaySound = std::move(clips);
        h.Step();
    }
    // What a tap on the toy does: the click the base hands on.
    void Tap() {
        // A toy without a click handler takes the tap in silence, since an empty handler must not
        // be called.
        if (toy->OnClick) toy->OnClick(nullptr, {});
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        // Plays named "click" are left out, so the counts cover the toy's own clips. The order of
        // playing is kept, and the case with two clips relies on it.
        for (const AudioPlay& p : audio.Plays())
            if (p.clip != "click") out.push_back(p.clip);
        return out;
    }
};
}  // namespace

// A mashing finger: taps every 0.1 s for 1.2 s against sounds of 0.45 s. Each sound is heard
// whole before the next; with two they take turns; none at all is quiet and harmless.
TEST(SoundOnTouch, AnswersEachTapOnlyAfterItsSoundHasEnded) {
    struct Case {
        const char* name;
        std::vector<AudioClipPtr> clips;
        std::vector<std::string> heard;
    };
    // The case "two" has no fixed answer, because either clip may come first; its empty list is
    // not compared, and the loop below checks the alternation instead.
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"one", {Clip("moo", 0.45f)}, {"moo", "moo", "moo"}},
        {"two", {Clip("moo", 0.45f), Clip("woof", 0.45f)}, {}},
        {"a missing one", {nullptr}, {}},
    };
    for (uint64_t seed : {1u, 7u, 99u}) {
        for (const Case& c : cases) {
            // Seeded before the fixture is built, so random draws made during its set-up repeat
            // for the same seed too.
            Random::InitState(seed);
            TouchFixture f(c.clips);
            // Taps fall at 0, 0.1 and so on up to 1.1 s. The sound begun at 0 ends at 0.45, so the
            // tap at 0.5 is the next one answered; that sound ends at 0.95 and the tap at 1.0
            // starts the third. Twelve taps therefore give three plays.
            for (int k = 0; k < 12; ++k) {
                f.Tap();
                f.h.Advance(0.1f);
            }
            std::vector<std::string> heard = f.Heard();
            if (std::string(c.name) == "two") {
                ASSERT_EQ(heard.size(), 3u) << seed;
                EXPECT_NE(heard[0], heard[1]) << seed;
                EXPECT_NE(heard[1], heard[2]) << seed;
            } else {
                EXPECT_EQ(heard, c.heard) << c.name << " seed " << seed;
            }
        }
    }
}

TEST(SoundOnTouch, SwitchedOffItHearsNoTap) {
    TouchFixture f({Clip("moo", 0.2f)});
    f.toy->SetEnabled(false);
    f.Tap();
    EXPECT_TRUE(f.Heard().empty());
    f.toy->SetEnabled(true);
    f.Tap();
    // One play, not two: the tap made while the toy was off was not saved up for later.
    EXPECT_EQ(f.Heard().size(), 1u);
}

TEST(ParticleColorHandler, RecoloursEverySystemAndCanKeepEachOnesAlpha) {
    Harness h;
    ParticleColorHandler* handler = SceneObject::Create("Sparkles")->AddComponent<ParticleColorHandler>();
    std::vector<ParticleSystem*> systems;
    for (float alpha : {1.f, 0.4f}) {
        auto* p = SceneObject::Create("Glow")->AddComponent<ParticleSystem>();
        p->startColor = MinMaxColor(Color(1, 1, 1, alpha));
        systems.push_back(p);
        handler->_particleSystems.emplace_back(p);
    }
    handler->_particleSystems.emplace_back();  // a system that has gone
    // An alpha of 0.8 differs from both 1 and 0.4, so the checks can tell whether the handler's
    // alpha or the system's own one was kept.
    const Color red = Color::Hex(0xFF5A5F, 0.8f);
    handler->SetColorWithAlpha(red);
    EXPECT_FLOAT_EQ(systems[0]->startColor.color.a, 1.f);
    EXPECT_FLOAT_EQ(systems[1]->startColor.color.a, 0.4f);
    EXPECT_FLOAT_EQ(systems[1]->startColor.color.r, red.r);
    handler->SetColor(red);
    for (auto* p : systems) EXPECT_FLOAT_EQ(p->startColor.color.a, 0.8f);
}

namespace {
// A rope hooked at (0, 3, 0) and ready to simulate. The line and its points are in place before
// the Rope is added. The constructor runs no frame, so the simulation starts with the test's first
// step. Without a line, `line` stays null and the points are ignored.
struct RopeFixture {
    Harness h;
    Rope* rope = nullptr;
    LineRenderer* line = nullptr;
    Transform* anchor = nullptr;
    explicit RopeFixture(std::vector<Vector3> points, bool withLine = true) {
        anchor = SceneObject::Create("Hook")->GetTransform();
        anchor->SetPosition({0, 3, 0});
        SceneObject* o = SceneObject::Create("Rope");
        if (withLine) {
            line = o->AddComponent<LineRenderer>();
            line->SetPositions(std::move(points));
        }
        rope = o->AddComponent<Rope>();
        rope->anchorPoint = anchor;
        rope->canSimulate = true;
    }
};
}  // namespace

// Ten points laid out sideways fall and hang: the first on the hook, each 0.25 from the next,
// the rest below it; the drawn line follows the simulation. Points on top of each other (a rope
// bunched on the hook) come apart without a NaN.
TEST(Rope, HangsFromItsAnchorWithItsPointsARestLengthApart) {
    for (bool bunched : {false, true}) {
        std::vector<Vector3> points;
        // Spread out, the points run from x 0 to 2.25 at the hook's height. Bunched, each pair is
        // at distance zero, where a direction found by dividing by the length would be NaN.
        for (int i = 0; i < 10; ++i) points.push_back(bunched ? Vector3(0, 3, 0) : Vector3(0.25f * i, 3, 0));
        RopeFixture f(points);
        f.h.Advance(8.f);
        ASSERT_EQ(f.rope->ropeSegments.size(), 10u);
        EXPECT_EQ(f.rope->segmentLength, 10);
        const Vector3 first = f.rope->ropeSegments.front().posNow;
        EXPECT_NEAR(first.x, 0, 1e-4) << bunched;
        EXPECT_NEAR(first.y, 3, 1e-4) << bunched;
        for (size_t i = 1; i < 10; ++i) {
            const Vector3 a = f.rope->ropeSegments[i - 1].posNow, b = f.rope->ropeSegments[i].posNow;
            // Checked before the distances, so that a NaN stops the test here with a plain cause.
            ASSERT_FALSE(std::isnan(b.x) || std::isnan(b.y)) << bunched;
            EXPECT_NEAR(glm::length(a - b), 0.25f, 0.01f) << "pair " << i << " bunched " << bunched;
            EXPECT_LT(b.y, 3.f) << i;
            EXPECT_NEAR(f.line->GetPosition(static_cast<int>(i)).y, b.y, 1e-5);
        }
        // Hanging: nearly straight below the hook.
        EXPECT_NEAR(f.rope->ropeSegments.back().posNow.x, 0, 0.3f) << bunched;
    }
    // Moving the hook drags the rope along.
    std::vector<Vector3> points;
    // This rope starts already hanging, from y 3 down to 0.75, so the sideways travel measured at
    // the end comes from the hook's move.
    for (int i = 0; i < 10; ++i) points.push_back({0, 3 - 0.25f * i, 0});
    RopeFixture f(points);
    // These frames let the rope start on the hook's first position before the hook jumps two units
    // aside.
    f.h.Step(2);
    f.anchor->SetPosition({2, 3, 0});
    f.h.Advance(6.f);
    // The last point is the farthest along the rope from the hook, so its arrival near x 2 shows
    // that the pull went through the whole chain.
    EXPECT_NEAR(f.rope->ropeSegments.back().posNow.x, 2, 0.3f);
}

// The anchor and canSimulate are still set here, so the missing line alone keeps the rope empty;
// it must also log no error.
TEST(Rope, WithoutALineThereIsNothingToSimulate) {
    RopeFixture f({}, false);
    f.h.Advance(0.5f);
    EXPECT_TRUE(f.rope->ropeSegments.empty());
    EXPECT_TRUE(f.h.Errors().empty());
}
