/*
 * Loads plugins through CameraBackend::Load and the build's own one through Get. One that cannot
 * serve must give nullptr and a log line naming it; the working one must turn down paths that do
 * not exist instead of handing back a stream or a picture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/media/CameraBackend.h"
#include "platform/system/LogCapture.h"
#include "platform/system/TempFolder.h"

TEST(CameraBackend, APluginThatCannotServeLeavesNoCameraAndOneLogLine) {
    TempFolder dir;
    std::ofstream(dir / "junk.so") << "not a shared object";
    const struct {
        std::string path;
        std::string logged;
    } cases[] = {
        {dir / "missing.so", "missing.so"},
        {dir / "junk.so", "junk.so"},
        {"libm.so.6", "libm.so.6 is not a camera plugin"},  // opens, but has no entry point
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a line logged for an earlier path cannot satisfy
        // this one.
        LogCapture log;
        EXPECT_EQ(CameraBackend::Load(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.logged)) << c.path;
        EXPECT_TRUE(log.Contains("no camera")) << c.path;
    }
}

TEST(CameraBackend, TheBuildsPluginIsFoundBesideTheProgramsAndServes) {
    ASSERT_TRUE(CameraBackend::Present()) << CameraBackend::PluginPath();
    CameraBackend* backend = CameraBackend::Get();
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(CameraBackend::Loaded());
    std::string why;
    EXPECT_EQ(backend->OpenFile("/nonexistent/video.mp4", why), nullptr);
    CameraPicture picture;
    EXPECT_FALSE(backend->ReadPicture("/nonexistent/picture.png", picture));
}
