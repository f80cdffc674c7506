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

TEST(Window, TheDefaultWindowShrinksToNinetyPercentOfTheDisplayKeepingItsShape) {
    struct Case {
        int displayW, displayH, w, h;
    };
    for (Case c : {Case{1920, 1080, 546, 972}, Case{1920, 1040, 526, 936}, Case{2560, 1600, 720, 1280},
                   Case{600, 2000, 540, 960}, Case{0, 0, 720, 1280}}) {
        int w = 720, h = 1280;
        Window::FitToDisplay(w, h, c.displayW, c.displayH);
        EXPECT_EQ(w, c.w) << c.displayW << "x" << c.displayH;
        EXPECT_EQ(h, c.h) << c.displayW << "x" << c.displayH;
    }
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

namespace {
// Whether most of the 5x5 pixels around a point (PNG coordinates: x right, y down) are `rgb`.
bool Shows(const Image& img, int x, int yFromTop, uint32_t rgb, int tolerance = 24) {
    int hits = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            hits +=
                Near(PixelAt(img, x + dx, img.height - 1 - (yFromTop + dy)), (rgb << 8) | 0xFF, tolerance);
    return hits >= 13;
}
}  // namespace

TEST(DemoScene, EveryPieceShowsInTheScreenshot) {
    Harness h;
    const std::string file = h.DataDir() + "/demo.png";
    ProgramRun r = RunProgram("env -u DISPLAY", "--headless --scene 20 --frames 30 --screenshot " + file);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
    Image shot;
    ASSERT_TRUE(Image::LoadPng(file, shot));
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);
    // World (x, y) is at pixel (360 + 111.1 x, 640 - 111.1 y) from the top-left.
    auto at = [](float x, float y) {
        return std::make_pair(int(360 + x * 1280 / 11.52f), int(640 - y * 1280 / 11.52f));
    };
    struct Piece {
        const char* what;
        float x, y;
        uint32_t rgb;
    };
    const Piece pieces[] = {
        {"the sun's face (background layer)", -1.9f, 3.15f, 0xFFD23F},
        {"the star over the phone's corner (front layer)", 1.55f, 2.55f, 0xFFD23F},
        {"the chick inside the screen (masked)", 0.35f, -0.6f, 0xFFD23F},
        {"the phone body where the mask cuts the chick off", -0.3f, -1.66f, 0x4361EE},
        {"the middle of the line", 0.f, -3.15f, 0xCD5BA2},
        {"the front hill", 2.5f, -5.5f, 0x3DDC97},
    };
    for (const Piece& p : pieces) {
        auto [x, y] = at(p.x, p.y);
        EXPECT_TRUE(Shows(shot, x, y, p.rgb))
            << p.what << " at " << x << "," << y << " is " << Hex(PixelAt(shot, x, shot.height - 1 - y));
    }
    // The title: dark strokes across its band.
    int ink = 0;
    for (int y = 60; y < 180; ++y)
        for (int x = 150; x < 570; ++x) ink += Near(PixelAt(shot, x, shot.height - 1 - y), 0x3B2A4AFF, 30);
    EXPECT_GT(ink, 3000) << "Hello! in the title band";
    // Confetti: beside the phone only confetti covers the sky.
    int confetti = 0;
    for (int y = 400; y < 800; ++y)
        for (int x : {20, 40, 60, 80, 100, 120, 140, 580, 600, 620, 640, 660, 680, 700})
            confetti += !Near(PixelAt(shot, x, shot.height - 1 - y), 0xE8F7FFFF, 8);
    EXPECT_GT(confetti, 60) << "particles beside the phone";
}
