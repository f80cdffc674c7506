/*
 * Plays a video file or a folder of pictures through CameraFeed in place of a camera and checks
 * the frames that come out. A test opens a feed and polls it through Watch until a condition
 * holds. Frames arrive in their own time, so the tests wait for something to be seen and do not
 * count on a particular frame. The source override is static and so reaches beyond a single feed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/media/CameraFeed.h"
#include "platform/system/Files.h"
#include "platform/system/LogCapture.h"
#include "platform/system/TempFolder.h"

namespace {
const std::string kFaceVideo = std::string(TOYPHONE_BINARY_DIR) + "/fixtures/camera/face-walk.mp4";
const std::string kFacePicture = std::string(TOYPHONE_BINARY_DIR) + "/fixtures/camera/face.png";

// Takes results until `enough` says stop or 20 s pass (a loaded machine; never a figure).
template <class F>
bool Watch(CameraFeed& feed, F enough) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    CameraFrame frame;
    while (std::chrono::steady_clock::now() < deadline) {
        // `enough` runs only when TakeLatest has handed over a result, so a condition that keeps
        // state is not advanced by an empty poll.
        if (feed.TakeLatest(frame) && enough(frame)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}
}  // namespace

TEST(CameraFeed, TheFaceVideoIsFoundLeftAndFoundAgain) {
    CameraFeed feed;
    ASSERT_TRUE(feed.Open({.source = kFaceVideo, .framesPerSecond = 60}));
    // The drawn face sits in the middle of a 640x480 picture; the order of what is seen is the
    // video's: a face, then none, then a face again.
    int phase = 0;
    FaceBox seen;
    ASSERT_TRUE(Watch(feed,
                      [&](const CameraFrame& f) {
                          EXPECT_EQ(f.picture.width, 640);
                          EXPECT_EQ(f.picture.height, 480);
                          const bool face = !f.faces.empty();
                          // Overwritten by each frame with a face, so after the watch it holds the
                          // box from the frame that completed phase 3.
                          if (face) seen = f.faces.front();
                          // One frame advances the phase by one step at most. Frames missed
                          // between polls do no harm as long as one from each stretch of the video
                          // is seen.
                          if (phase == 0 && face)
                              phase = 1;
                          else if (phase == 1 && !face)
                              phase = 2;
                          else if (phase == 2 && face)
                              phase = 3;
                          return phase == 3;
                      }))
        << "phase reached: " << phase;
    // The middle of the box is compared, not its corner: x 220 with width 200 gives 320. The
    // margins are wide because a detected box need not fit the drawn face exactly.
    const float cx = seen.x + seen.width / 2, cy = seen.y + seen.height / 2;
    EXPECT_NEAR(cx, 320, 60);
    EXPECT_NEAR(cy, 250, 60);
    EXPECT_GT(seen.width, 150);
    EXPECT_NEAR(seen.roll, 0, 10);
    feed.Close();
    EXPECT_FALSE(feed.IsOpen());
    CameraFrame none;
    EXPECT_FALSE(feed.TakeLatest(none));
}

TEST(CameraFeed, PicturesArriveRightWayUp) {
    // Row 0 of our pictures is the bottom: the drawn hair (dark) is near the top rows.
    CameraFeed feed;
    ASSERT_TRUE(feed.Open({.source = kFaceVideo, .detectFaces = false, .framesPerSecond = 60}));
    CameraFrame f;
    ASSERT_TRUE(Watch(feed, [&](const CameraFrame& got) {
        // The frame is local to Watch, so the picture has to be copied out to be looked at
        // afterwards.
        f.picture = got.picture;
        return true;
    }));
    // Turns rows counted from the top into rows counted from the bottom: 110 becomes 369 and 370
    // becomes 109. In a picture that arrived upside down the two would trade places and the
    // comparison would fail.
    const uint8_t* hair = f.picture.At(320, 480 - 1 - 110);
    const uint8_t* chin = f.picture.At(320, 480 - 1 - 370);
    EXPECT_LT(hair[0] + hair[1] + hair[2], chin[0] + chin[1] + chin[2]);
}

TEST(CameraFeed, AFolderOfPicturesPlaysAsTheCamera) {
    TempFolder dir;
    ASSERT_TRUE(Files::Copy(kFacePicture, dir / "a.png"));
    ASSERT_TRUE(Image(64, 48, 0x808080ff).SavePng(dir / "b.png"));
    CameraFeed feed;
    ASSERT_TRUE(feed.Open({.source = dir.Path(), .framesPerSecond = 60}));
    // No single frame can show both pictures, so each flag stays set once its picture has been
    // seen; the width tells which file a frame came from.
    bool big = false, small = false;
    EXPECT_TRUE(Watch(feed, [&](const CameraFrame& f) {
        if (f.picture.width == 640) big = big || !f.faces.empty();
        if (f.picture.width == 64) small = small || f.faces.empty();
        return big && small;
    }));
}

TEST(CameraFeed, NothingToOpenMeansNoFeedAndALogLine) {
    TempFolder dir;
    const struct {
        std::string source;
        std::string logged;
    } cases[] = {
        {dir / "missing.mp4", "missing.mp4"},
        {dir.Path(), "no PNG or JPEG"},  // an empty folder
        {"", "/dev/video"},              // the webcam, when there is none we may read
    };
    for (const auto& c : cases) {
        if (c.source.empty() && CameraFeed::DeviceCount() > 0) continue;  // a machine with a webcam
        LogCapture log;
        CameraFeed feed;
        EXPECT_FALSE(feed.Open({.source = c.source, .device = 0})) << c.source;
        EXPECT_FALSE(feed.IsOpen());
        EXPECT_TRUE(log.Contains(c.logged)) << c.source;
        CameraFrame f;
        EXPECT_FALSE(feed.TakeLatest(f));
        // Closing must be harmless on a feed that never opened, and when repeated.
        feed.Close();
        feed.Close();
    }
}

TEST(CameraFeed, ThePresenceProbeFollowsTheStandIn) {
    TempFolder dir;
    // HasCamera answers for the override: a video that exists counts as a camera, a missing one
    // does not.
    CameraFeed::SetSourceOverride(kFaceVideo);
    EXPECT_TRUE(CameraFeed::HasCamera());
    CameraFeed::SetSourceOverride(dir / "gone.mp4");
    EXPECT_FALSE(CameraFeed::HasCamera());
    CameraFeed::SetSourceOverride("");
}

TEST(CameraFeed, ReopeningAfterCloseStartsAFreshStream) {
    CameraFeed feed;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(feed.Open({.source = kFaceVideo, .detectFaces = false, .framesPerSecond = 60}));
        // Waiting for number 2 shows the stream runs on past its start. The second round reuses
        // the same object, so Close must leave it fit for another Open.
        EXPECT_TRUE(Watch(feed, [](const CameraFrame& f) { return f.number >= 2; }));
        feed.Close();
    }
}
