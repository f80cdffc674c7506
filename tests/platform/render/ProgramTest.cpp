#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/app/Window.h"
#include "platform/core/Image.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"
#include "support/RenderProbe.h"

namespace {
struct ProgramRun {
    int status;
    std::string output;
};

// Runs the built program with `args` (and the environment prefix `env`), capturing what it says.
ProgramRun RunProgram(const std::string& env, const std::string& args) {
    std::string cmd = env + " " + std::string(TOYPHONE_BINARY_DIR) + "/toyphone " + args + " 2>&1";
    ProgramRun r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

TEST(Window, SizeFlagParsing) {
    int w = 0, h = 0;
    EXPECT_TRUE(Window::ParseSize("1080x2400", w, h));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 2400);
    for (const char* bad :
         {"", "720", "720x", "x1280", "720*1280", "720x1280x3", "-720x1280", "8x8", "720x1280 "})
        EXPECT_FALSE(Window::ParseSize(bad, w, h)) << bad;
}

TEST(Window, WithoutADisplayTheProgramSaysSoAndStops) {
    ProgramRun r = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 1");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("no display to open a window on"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    ProgramRun bad = RunProgram("", "--headless --size 720by1280 --frames 1");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.output.find("--size wants WIDTHxHEIGHT"), std::string::npos) << bad.output;
}

TEST(Screenshot, HeadlessRunWritesTheLastFrameAtTheAskedSize) {
    Harness h;
    const std::string file = h.DataDir() + "/shot.png";
    ProgramRun r = RunProgram("env -u DISPLAY", "--headless --size 90x160 --frames 3 --screenshot " + file);
    EXPECT_EQ(r.status, 0) << r.output;
    Image shot;
    ASSERT_TRUE(Image::LoadPng(file, shot)) << r.output;
    EXPECT_EQ(shot.width, 90);
    EXPECT_EQ(shot.height, 160);
    ProgramRun unwritable = RunProgram("", "--headless --frames 1 --screenshot /nonexistent-dir/shot.png");
    EXPECT_NE(unwritable.status, 0) << "a screenshot that cannot be written fails the run";
}

TEST(Screenshot, RequestedDuringAFrameIsWrittenAtItsEnd) {
    RenderProbe probe(32, 48);
    ASSERT_TRUE(probe.Ready());
    Harness h;
    RenderProbe::MakeCamera(6.4f, Color::Hex(0xFFD23F));
    const std::string file = h.DataDir() + "/frame.png";
    Renderer::RequestScreenshot(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    h.Step();
    Image shot;
    ASSERT_TRUE(Image::LoadPng(file, shot));
    EXPECT_EQ(shot.width, 32);
    EXPECT_EQ(shot.height, 48);
    EXPECT_EQ(shot.At(5, 5)[0], 0xFF);
    EXPECT_EQ(shot.At(5, 5)[1], 0xD2);
    EXPECT_EQ(shot.At(5, 5)[3], 0xFF) << "screens are opaque";
}
