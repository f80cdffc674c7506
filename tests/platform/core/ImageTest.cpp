/*
 * Gives Image::DecodePng one good PNG and a set of damaged PNG and JPEG files, and checks that
 * each damaged one is refused with the right reason in the log. Several are made by encoding a
 * small image and changing or cutting its bytes, so the offsets used follow the PNG header layout.
 */
#include "platform/core/Image.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Harness.h"

namespace {
// A chunk's stated length as big-endian bytes at `at`.
void SetLength(std::vector<uint8_t>& png, size_t at, uint32_t length) {
    // The highest byte goes first: 5000 is 0x1388 and is stored as 00 00 13 88.
    for (int i = 0; i < 4; ++i) png[at + size_t(i)] = uint8_t(length >> (24 - 8 * i));
}
}  // namespace

TEST(Image, DamagedPngHeadersAreRefusedBeforeAnythingIsAllocated) {
    Image good(4, 3, 0x336699FF);
    const std::vector<uint8_t> png = good.EncodePng();
    Image back;
    {
        Harness h;
        // Decoding the untouched bytes first shows that later refusals come from the damage and
        // not from the encoder.
        ASSERT_TRUE(Image::DecodePng(png.data(), png.size(), back, "good.png"));
        EXPECT_EQ(back.width, 4);
        EXPECT_EQ(back.pixels, good.pixels);
    }

    // Found by the fuzzer: a small file whose second IDAT says it is 1.2 GB long.
    static const char kFuzzed[] =
        "\211PNG\015\012\032\012\000\000\000\015IHDR\000\000\000\004\000\000\000\004\010\002\000\000\001\020"
        "\223"
        "\011)"
        "\000\000\000\006bKGD\000\377\000\377\000\377\240\275\247\223\000\000\000\024IDATAT\010\231b\262\326"
        "\362b\200\001&\004>\200\267\274\302//"
        "\000\000\000\000IE\000\024IDAT\010\231b\262\326\362b\200\001&\004>"
        "\200\267\274\302//\000\000\000\000IE\256B`\202";
    // The data contains zero bytes, so its length comes from sizeof, less the terminating zero the
    // compiler adds.
    const std::vector<uint8_t> fuzzed(kFuzzed, kFuzzed + sizeof kFuzzed - 1);
    std::vector<uint8_t> hugeChunk = png;
    // Offset 33 is the 8-byte signature plus the 25 bytes of IHDR: length 4, type 4, data 13 and
    // checksum 4.
    SetLength(hugeChunk, 33, 0x7FFFFFF0);  // the first chunk after IHDR
    std::vector<uint8_t> hugeSize = png;
    // Width follows the signature, length and type at 8 + 4 + 4 = 16, and height is at 20. The
    // checksum is left as it was, yet the size is still the reason expected.
    SetLength(hugeSize, 16, 5000);  // IHDR width and height: 25 million pixels
    SetLength(hugeSize, 20, 5000);
    // This keeps 12 bytes after IHDR, too few for a chunk with data and a checksum.
    std::vector<uint8_t> cut(png.begin(), png.begin() + 45);

    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // Also found by the fuzzer: a JPEG whose Huffman table runs past stb_image's array.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0xFF, 0x0A, 0x00,
                                       0x7F, 0xFF, 0x7A, 0xFF, 0x3F, 0x78};
    const std::vector<uint8_t> filled = {0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0xD8, 0x00, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05};  // fill first
    std::vector<uint8_t> manyCodes = {0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x21, 0x00};  // one table of 270 codes
    // Fifteen counts of 16 and one of 30 make 270, above the 256 values a table can hold. The
    // stated length 0x0121 is 289 = 2 + 1 + 16 + 270, so the length agrees with the counts and the
    // count itself is at fault.
    for (int i = 0; i < 16; ++i) manyCodes.push_back(i == 15 ? 30 : 16);
    manyCodes.resize(manyCodes.size() + 270, 0);
    manyCodes.insert(manyCodes.end(), {0xFF, 0xD9});

    const Row rows[] = {
        {"the fuzzer's JPEG", jpeg, "damaged (a chunk or table runs past its end)"},
        {"a JPEG behind a fill byte", filled, "damaged (a chunk or table runs past its end)"},
        {"a Huffman table of 270 codes", manyCodes, "damaged (a chunk or table runs past its end)"},
        {"the fuzzer's file", fuzzed, "damaged (a chunk or table runs past its end)"},
        {"a chunk longer than the file", hugeChunk, "damaged (a chunk or table runs past its end)"},
        {"a cut-off file", cut, "damaged (a chunk or table runs past its end)"},
        {"5000 pixels square", hugeSize, "5000x5000 is too large"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        Image img;
        EXPECT_FALSE(Image::DecodePng(r.bytes.data(), r.bytes.size(), img, "bad.png"));
        EXPECT_TRUE(h.Logged(std::string("image bad.png: ") + r.why))
            << (h.Errors().empty() ? "" : h.Errors()[0]);
    }
}
