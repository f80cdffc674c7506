/*
 * Runs punch and shake tweens frame by frame and checks the shape of the motion: how far it
 * swings, on which axes, how it fades and that it lands on its start. Record builds an object,
 * lets a tween run on it and returns the pose at each update plus the one at rest. Tests that need
 * only the extremes collect them in their own OnUpdate callback instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Random.h"
#include "support/Harness.h"

namespace {
// Short frames, so that the sampled extremes come close to the real peaks of a swing.
constexpr float Frame = 1 / 120.f;

// Runs `make` on a fresh object at `start` and records the local position (or, with
// `rotation`, the local Euler angles) every frame.
template <class Make>
std::vector<Vector3> Record(Harness& h, Vector3 start, Make make, bool rotation = false) {
    Transform* t = SceneObject::Create("Wobbler")->GetTransform();
    t->SetLocalPosition(start);
    std::vector<Vector3> seen;
    auto read = [t, rotation] { return rotation ? t->LocalEulerAngles() : t->LocalPosition(); };
    make(t).OnUpdate([&seen, read] { seen.push_back(read()); });
    // The callback refers to the local `seen`, so the tween must be over before Record returns.
    // The callers' tweens last 1 s, which 1.5 s covers.
    h.Advance(1.5f);
    seen.push_back(read());
    return seen;
}

struct PunchCase {
    float elasticity;
    float lowest;  // least x offset reached for a punch of +1 in x (about)
};
}  // namespace

TEST(Punch, EndsExactlyOnItsStartAndSwingsBackByItsElasticity) {
    // Elasticity scales the swing to the far side of the start: 0 gives none and 0.5 about half of
    // what 1 gives. The row with 5 expects the same as 1, so larger values count as 1.
    const PunchCase table[] = {{0.f, 0.f}, {0.5f, -0.42f}, {1.f, -0.85f}, {5.f, -0.85f}};
    for (const PunchCase& c : table) {
        Harness h(Frame);
        const Vector3 start{2.5f, -1.25f, 0.3f};
        auto seen = Record(h, start, [&](Transform* t) {
            return Tween::PunchPosition(t, {1, 0, 0}, 1.f, 10, c.elasticity).SetEase(Ease::Linear);
        });
        // Compared exactly: the tween has to end on the start value itself, not on a sum of
        // offsets that may carry rounding.
        EXPECT_EQ(seen.back(), start) << "elasticity " << c.elasticity;
        float lowest = 0, highest = 0;
        for (Vector3 p : seen) {
            lowest = std::min(lowest, p.x - start.x);
            highest = std::max(highest, p.x - start.x);
            EXPECT_EQ(p.y, start.y);
        }
        EXPECT_GT(highest, 0.85f);
        EXPECT_LE(highest, 1.f);
        EXPECT_NEAR(lowest, c.lowest, 0.05f) << "elasticity " << c.elasticity;
        EXPECT_GE(lowest, -1.f);
    }
}

TEST(Punch, RotationPunchOfAWrongTapReturnsToItsAngle) {
    Harness h(1 / 60.f);
    Transform* cell = SceneObject::Create("Cell")->GetTransform();
    cell->SetLocalEulerAngles({0, 0, 0});
    float widest = 0;
    int completions = 0;
    Tween::PunchRotation(cell, {0, 0, 30}, 0.5f, 10, 5)
        .SetEase(Ease::InOutSine)
        .OnUpdate([&] {
            float z = cell->LocalEulerAngles().z;
            // An angle of -20 can read back as 340; the smaller of z and 360 - z is 20 either way.
            widest = std::max(widest, std::min(z, 360 - z));
        })
        .OnComplete([&] { ++completions; });
    h.Advance(0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_GT(widest, 15.f);
    EXPECT_LE(widest, 30.001f);
    float z = cell->LocalEulerAngles().z;
    EXPECT_LT(std::min(z, 360 - z), 1e-4f);
}

TEST(Shake, StaysWithinItsStrengthFadesAndEndsOnItsStart) {
    Harness h(Frame);
    const Vector3 start{1, 2, 0};
    auto seen = Record(h, start, [](Transform* t) {
        return Tween::ShakePosition(t, 1.f, Vector3(0.5f, 0.25f, 0), 20, 90).SetEase(Ease::Linear);
    });
    EXPECT_EQ(seen.back(), start);
    float early = 0, late = 0;  // widest swing in the first and in the last quarter
    const size_t n = seen.size();
    for (size_t i = 0; i < n; ++i) {
        Vector3 d = seen[i] - start;
        EXPECT_LE(std::fabs(d.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(d.y), 0.25f + 1e-5f);
        EXPECT_EQ(d.z, 0.f);
        float size = std::fabs(d.x) + std::fabs(d.y);
        // Samples are taken only while the tween updates, about 120 of them, so these are quarters
        // of the 1 s shake and not of the 1.5 s that Record advances.
        if (i < n / 4) early = std::max(early, size);
        if (i > n * 3 / 4) late = std::max(late, size);
    }
    EXPECT_GT(early, 2 * late) << "the swings fade out";
}

TEST(Shake, RepeatsForTheSameSeedAndDiffersForAnother) {
    auto run = [](uint64_t seed) {
        Harness h(Frame);
        // Seeded before the tween is made, so that its random draws begin at the same point in
        // each run with that seed.
        Random::InitState(seed);
        return Record(
            h, {0, 0, 0},
            [](Transform* t) {
                return Tween::ShakeRotation(t, 1.f, Vector3(0, 0, 10), 5, 20, true,
                                            ShakeRandomness::Harmonic);
            },
            true);
    };
    auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float widest = 0;
    for (Vector3 e : a) widest = std::max(widest, std::min(e.z, 360 - e.z));
    EXPECT_GT(widest, 5.f);
    EXPECT_LE(widest, 10.001f);
}

TEST(Shake, ASingleAxisSwingsToBothSidesAtNearlyFullStrength) {
    Harness h(Frame);
    Transform* t = SceneObject::Create("Icon")->GetTransform();
    float lowest = 0, highest = 0;
    Tween::ShakePosition(t, 1.f, Vector3(0, 1, 0), 10, 20, false).SetEase(Ease::Linear).OnUpdate([&] {
        lowest = std::min(lowest, t->LocalPosition().y);
        highest = std::max(highest, t->LocalPosition().y);
        EXPECT_EQ(t->LocalPosition().x, 0.f);
    });
    h.Advance(1.1f);
    // The strength is 1 on y and 0 elsewhere. Reaching 0.9 on both sides shows that no swing is
    // lost to the axes without strength.
    EXPECT_LT(lowest, -0.9f);
    EXPECT_GT(highest, 0.9f);
    EXPECT_EQ(t->LocalPosition(), Vector3(0));
}
