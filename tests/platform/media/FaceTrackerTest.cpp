/*
 * Drives FaceTracker with hand-written times instead of a clock, so that losing, forgetting,
 * finding again and smoothing a face can be checked exactly. Update takes detections and a time,
 * Tick a time alone; Current then gives the face or nothing.
 */
#include <gtest/gtest.h>

#include "platform/media/FaceTracker.h"

namespace {
const std::vector<FaceBox> kFace = {{100, 100, 200, 200, 0}};
const std::vector<FaceBox> kNone;
}  // namespace

TEST(FaceTracker, LostThenForgottenThenANewFace) {
    FaceTracker t;
    EXPECT_TRUE(t.Update(kFace, 0.0));
    ASSERT_TRUE(t.Current());
    const uint64_t first = t.Current()->id;
    EXPECT_TRUE(t.Current()->tracking);

    const struct {
        double now;
        bool exists, tracking;
    } steps[] = {
        {0.2, true, true},    // a missed picture or two changes nothing
        {0.35, true, false},  // lost: kept in place, not tracking
        {0.9, true, false},
        {1.05, false, false},  // forgotten
    };
    // The face was last seen at 0.0, so `now` is also the time since then.
    for (const auto& s : steps) {
        t.Update(kNone, s.now);
        ASSERT_EQ(bool(t.Current()), s.exists) << s.now;
        if (s.exists) {
            EXPECT_EQ(t.Current()->tracking, s.tracking) << s.now;
        }
    }
    t.Update(kFace, 1.2);
    ASSERT_TRUE(t.Current());
    EXPECT_NE(t.Current()->id, first);
}

TEST(FaceTracker, FoundAgainBeforeForgottenIsTheSameFace) {
    FaceTracker t;
    t.Update(kFace, 0);
    const uint64_t id = t.Current()->id;
    // Late enough to be lost, too early to be forgotten, so the id must survive.
    t.Tick(0.5);
    EXPECT_FALSE(t.Current()->tracking);
    t.Update(kFace, 0.6);
    EXPECT_TRUE(t.Current()->tracking);
    EXPECT_EQ(t.Current()->id, id);
}

TEST(FaceTracker, MovesAreSmoothedTowardsTheDetection) {
    FaceTracker t;
    t.smoothing = 0.5f;
    t.Update(kFace, 0);  // centre 200,200
    t.Update({{300, 100, 200, 200, 20}}, 0.03);
    EXPECT_FLOAT_EQ(t.Current()->centreX, 300);  // half way to 400
    EXPECT_FLOAT_EQ(t.Current()->centreY, 200);
    EXPECT_FLOAT_EQ(t.Current()->roll, 10);
    // Each update halves the distance left: 100 after the first, about 0.0001 after twenty more.
    for (int i = 0; i < 20; ++i) t.Update({{300, 100, 200, 200, 20}}, 0.06 + i * 0.03);
    EXPECT_NEAR(t.Current()->centreX, 400, 0.01);
}
