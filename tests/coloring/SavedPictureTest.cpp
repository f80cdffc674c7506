/*
 * Checks that a coloured multi-part picture survives being saved and opened again, and that bad
 * files, bad ids and a killed process do no harm. Most tests open a six-cell picture in a
 * MultiPartScene, paint each part and save; saving has to finish both in the scene and in
 * PictureWriter before the file is read. The last test leaves the scene out and kills a child
 * process while it writes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LineArt.h"
#include "MultiPartScene.h"
#include "coloring/multipart/PictureWriter.h"
#include "coloring/multipart/SavedPicture.h"
#include "platform/core/World.h"
#include "platform/system/Files.h"

namespace {
// Six different colours, none of them white, so swapped or unpainted parts show up.
const Color kPaint[6] = {Color::Hex(0xFF5A5F), Color::Hex(0x3DDC97), Color::Hex(0x4361EE),
                         Color::Hex(0xFFD23F), Color::Hex(0x9B5DE5), Color::Hex(0xFF9F1C)};

// Six cells in a frame: six parts, in scan order.
Image Six() {
    // Lines two pixels thick leave cells at x 2..20, 23..41 and 44..61. Only three bytes are
    // filled, so the lines keep their alpha of 255 and read as 0x141414FF.
    Image img(64, 50, 0xFFFFFFFF);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 2 || (x >= 21 && x <= 22) || (x >= 42 && x <= 43) || x >= 62 || y < 2 ||
                (y >= 24 && y <= 25) || y >= 48)
                std::fill_n(img.At(x, y), 3, uint8_t(20));
    return img;
}
// Listed in the order of the parts, the bottom row from left to right and then the top row, so
// entry k lies inside part k.
const Vector2Int kMiddle[6] = {{11, 12}, {32, 12}, {52, 12}, {11, 36}, {32, 36}, {52, 36}};

uint32_t Rgba(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
// Rounds instead of cutting off, as a channel such as 0x5A / 255 may come back slightly below 90
// and would lose one. Alpha is taken as full.
uint32_t Rgba(Color c) {
    return uint32_t(std::lround(c.r * 255)) << 24 | uint32_t(std::lround(c.g * 255)) << 16 |
           uint32_t(std::lround(c.b * 255)) << 8 | 255u;
}

void PaintAndSave(MultiPartScene& s, ColoringMultipleSprites* c) {
    for (int k = 0; k < c->PartCount(); ++k) c->PartSurface(k)->Canvas().FillAll(kPaint[k]);
    c->SaveTexture();
    // The harness has to keep stepping until the picture is done with its share; only then does
    // WaitIdle wait for the file. Reading the file earlier could find the old one or none.
    s.h.RunUntil([&] { return !c->Saving(); }, 2);
    PictureWriter::WaitIdle();
}

// The colour part k shows at the middle of its cell.
uint32_t Shown(ColoringMultipleSprites* c, int k) {
    // A part's surface covers only its own square, so picture coordinates are shifted by the
    // square's corner.
    const PartSquare& q = c->Square(k);
    return Rgba(c->PartSurface(k)->Result().At(kMiddle[k].x - q.x0, kMiddle[k].y - q.y0));
}
}  // namespace

TEST(SavedPicture, ThePartsComeBackWithTheirColoursWhenThePictureOpensAgain) {
    MultiPartScene s(Six());
    ColoringMultipleSprites* c = s.Open("six");
    ASSERT_EQ(c->PartCount(), 6);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Shown(c, k), 0xFFFFFFFFu) << "part " << k << " starts white";
    PaintAndSave(s, c);
    const std::string path = *c->SavePath();
    EXPECT_EQ(path, s.h.DataDir() + "/SaveFiles/six/six.png");
    EXPECT_TRUE(s.h.Logged("File saved at: " + path));

    // The file: region pixels in their part's paint, the outline over them, rows upright.
    Image file;
    ASSERT_TRUE(Image::LoadPng(path, file));
    ASSERT_EQ(file.width, 64);
    ASSERT_EQ(file.height, 50);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Rgba(file.At(kMiddle[k].x, kMiddle[k].y)), Rgba(kPaint[k])) << k;
    // (0, 0) lies on the frame and (21, 30) on the first upright line. Both must keep the outline
    // colour, not the paint of the cells beside them.
    EXPECT_EQ(Rgba(file.At(0, 0)), 0x141414FFu);
    EXPECT_EQ(Rgba(file.At(21, 30)), 0x141414FFu);

    // The first picture is removed before the second one opens, so the colours checked below have
    // to come from the file.
    Destroy(c->Owner());
    s.h.Step();
    ColoringMultipleSprites* again = s.Open("six");
    ASSERT_EQ(again->PartCount(), 6);
    EXPECT_TRUE(s.h.Logged("Save file found at " + path));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Shown(again, k), Rgba(kPaint[k])) << "part " << k;

    // Saving again overwrites the file.
    again->PartSurface(0)->Canvas().FillAll(Color::White());
    again->SaveTexture();
    s.h.RunUntil([&] { return !again->Saving(); }, 2);
    PictureWriter::WaitIdle();
    ASSERT_TRUE(Image::LoadPng(path, file));
    EXPECT_EQ(Rgba(file.At(kMiddle[0].x, kMiddle[0].y)), 0xFFFFFFFFu);
}

TEST(SavedPicture, ADamagedOrWrongSizedFileIsIgnoredWithOneLineNamingIt) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* logged;
    };
    std::vector<Case> cases = {
        {"not a PNG", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, "cannot decode"},
        {"an older picture's size", Image(10, 10, 0xFF0000FF).EncodePng(), "is 10x10, the picture 64x50"},
    };
    {  // a truncated file of the right size
        Image full(64, 50, 0xFF0000FF);
        auto bytes = full.EncodePng();
        // The size stands at the start of a PNG, so half the file still reports 64x50 and the
        // failure comes from the missing pixel data.
        bytes.resize(bytes.size() / 2);
        cases.push_back({"a truncated file", bytes, "damaged"});
    }
    for (const Case& c : cases) {
        MultiPartScene s(Six());
        const std::string path = s.h.DataDir() + "/SaveFiles/six/six.png";
        // The bad file has to be in place before Open, which looks for a save while the picture
        // loads.
        ASSERT_TRUE(Files::WriteBytes(path, c.bytes));
        ColoringMultipleSprites* picture = s.Open("six");
        ASSERT_EQ(picture->PartCount(), 6) << c.what;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Shown(picture, k), 0xFFFFFFFFu) << c.what << ": part " << k;
        EXPECT_EQ(s.h.CountLogged(path), 2) << c.what << ": 'found at' and one line on why it is ignored";
        EXPECT_TRUE(s.h.Logged(c.logged)) << c.what;
    }
}

TEST(SavedPicture, NoIdOrAnUnsafeOneWritesNothing) {
    // No id at all, then ids with a separator or a parent folder in them, which would lead to a
    // path other than a folder of their own under SaveFiles.
    for (const char* id : {"", "../six", "a/b", ".."}) {
        MultiPartScene s(Six());
        ColoringMultipleSprites* c = s.Open(id);
        PaintAndSave(s, c);
        EXPECT_FALSE(std::filesystem::exists(s.h.DataDir() + "/SaveFiles")) << "id '" << id << "'";
        if (std::string(id).empty()) {
            EXPECT_TRUE(s.h.Logged("Unique id cannot be null"));
        }
    }
}

TEST(SavedPicture, AProgramKilledWhileSavingLeavesThePreviousFileWhole) {
    Harness h;
    const std::string path = h.DataDir() + "/SaveFiles/big/big.png";
    const Image old(64, 64, 0x3DDC97FF);
    ASSERT_TRUE(Files::WriteBytes(path, old.EncodePng()));
    // Noise encodes slowly, so the kill lands while the new file is being made or written.
    Image big(2048, 2048, 0);
    // The same start value gives the same noise on each run. The top byte is used because the low
    // bits of such a generator repeat after a short period.
    uint32_t x = 12345;
    for (auto& b : big.pixels) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    // The delays aim at different moments of the save. If the child has already finished, the new
    // file is simply there, which the check below accepts too.
    for (int delayMs : {5, 40, 120}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PictureWriter::Write(big, path);
            PictureWriter::WaitIdle();
            // Leaves without running the exit handlers and static destructors that the child
            // copied from the test program.
            _exit(0);
        }
        usleep(delayMs * 1000);
        // SIGKILL cannot be caught, so the child gets no chance to tidy up a half-written file.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing can still be writing when the file is
        // read.
        waitpid(child, &status, 0);
        Image back;
        ASSERT_TRUE(Image::LoadPng(path, back))
            << "killed after " << delayMs << " ms: the file no longer reads";
        // The file must match one picture in full; a mix of both fails each comparison. Once a
        // round has saved the new picture, later rounds start from that one.
        const bool isOld = back.width == 64 && back.pixels == old.pixels;
        const bool isNew = back.width == 2048 && back.pixels == big.pixels;
        EXPECT_TRUE(isOld || isNew) << "killed after " << delayMs << " ms";
    }
}
