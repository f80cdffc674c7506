/*
 * Covers the three steps that turn downloaded data into something the app uses: a cache file name
 * taken from a link, a catalogue parsed from text, and a picture decoded from bytes. Each step is
 * run over a table of good and bad input, where an empty optional means refusal. Further checks
 * pin the entry limit and how icons are resized.
 */
#include <gtest/gtest.h>

#include "moreapps/IconImage.h"
#include "moreapps/MoreAppData.h"
#include "support/Harness.h"

TEST(CacheNameOf, OnlyPlainFileNamesOfTheCacheFolderPass) {
    struct Case {
        std::string link;
        // Empty when the link gives no usable name. The case with an embedded NUL passes its
        // length by hand, 20 characters up to the last slash plus 7 for the name, because a plain
        // literal would end at the NUL.
        std::optional<std::string> name;
    } cases[] = {
        {"https://cdn.example/icons/cow.png", "cow.png"},
        {"https://cdn.example/icons/cow.png?v=2",
         "cow.png?v=2"},  // legal on disk; shared by same-named links
        {"cow.png", "cow.png"},
        {"https://cdn.example/icons/", std::nullopt},
        {"", std::nullopt},
        {"https://cdn.example/.", std::nullopt},
        {"https://cdn.example/..", std::nullopt},
        {"https://cdn.example/../../etc/passwd", "passwd"},  // the last part only: no way up
        {"/etc/passwd", "passwd"},
        {"https://cdn.example/.hidden", std::nullopt},
        {"https://cdn.example/..\\..\\x.png", std::nullopt},
        {std::string("https://cdn.example/a\0b.png", 27), std::nullopt},
        {"https://cdn.example/a\nb.png", std::nullopt},
        {"https://cdn.example/" + std::string(300, 'a'), std::nullopt},
        {"https://cdn.example/" + std::string(MaxCacheNameLength, 'a'), std::string(MaxCacheNameLength, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(CacheNameOf(c.link), c.name) << c.link;
}

TEST(MoreAppData, ParsesDefensivelyAndRefusesWhatIsNoCatalogue) {
    Harness h;
    struct Case {
        std::string text;
        int entries;  // -1: refused
    } cases[] = {
        {R"({"moreApps": [{"imageLink": "http://x/a.png", "storeLink": "https://s/a", "extra": 1},
                          {"imageLink": "http://x/b.png"}]})",
         2},
        {R"({"moreApps": []})", -1},
        {R"({"other": []})", -1},
        {R"({"moreApps": [)", -1},
        {"<html>not json</html>", -1},
        {R"([1, 2, 3])", -1},
        {R"({"moreApps": [1, "x", null, {"imageLink": 7}]})", -1},
        // Only the good one of the hostile names is kept.
        {R"({"moreApps": [{"imageLink": "http://x/"}, {"imageLink": "http://x/.."}, {"imageLink": "http://x/a\u0000b"},
                          {"imageLink": "http://x/..\\..\\x"}, {"imageLink": "http://x/good.png"}]})",
         1},
    };
    for (const Case& c : cases) {
        auto data = MoreAppData::Parse(c.text, "fixture");
        // A refusal becomes -1 and a catalogue its size, so a list without one usable entry has to
        // be refused outright: returned empty, it would give 0 and fail.
        EXPECT_EQ(data ? static_cast<int>(data->moreApps.size()) : -1, c.entries) << c.text;
    }
    std::string many = R"({"moreApps": [)";
    // The entries are all alike, so the exact count below also shows that repeats are not merged,
    // and that a list too long is cut short instead of refused.
    for (size_t i = 0; i < MoreAppData::MaxEntries + 5; ++i)
        many += (i ? "," : "") + std::string(R"({"imageLink": "a.png"})");
    auto data = MoreAppData::Parse(many + "]}", "many");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->moreApps.size(), MoreAppData::MaxEntries);
    EXPECT_FALSE(MoreAppData::Parse(std::string(MoreAppData::MaxBytes + 1, ' '), "huge"));
}

TEST(IconImage, RefusesWhatIsNotASmallEnoughPictureAndShrinksByArea) {
    Harness h;
    auto bytes = [](const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); };
    std::string good = bytes(Image(40, 30, 0x3DDC97FF).EncodePng());
    std::string huge = bytes(Image(IconImage::MaxSide + 1, 2).EncodePng());
    std::string truncated = good.substr(0, good.size() / 2);
    std::string html = "<html><body>404</body></html>";
    std::string header = good.substr(0, 8);
    // A chunk that claims far more bytes than the file has: the decoder would reserve them all.
    std::string lying = good;
    size_t idat = lying.find("IDAT");
    // A PNG chunk keeps its length in the four bytes before its type, high byte first, so this
    // makes IDAT claim 0x7FFFFFFF bytes, about 2 GB.
    lying.replace(idat - 4, 4, std::string("\x7F\xFF\xFF\xFF", 4));
    struct Case {
        std::string what, body;
        bool ok;
    } cases[] = {{"good", good, true},
                 {"oversized", huge, false},
                 {"truncated", truncated, false},
                 {"wrong type", html, false},
                 {"signature only", header, false},
                 {"empty", "", false},
                 {"lying chunk length", lying, false}};
    for (const Case& c : cases) {
        auto img = IconImage::Decode(reinterpret_cast<const uint8_t*>(c.body.data()), c.body.size(), c.what);
        EXPECT_EQ(img.has_value(), c.ok) << c.what;
    }
    EXPECT_TRUE(h.Logged("oversized is 4097x2 pixels, more than 4096 a side; refused"));

    // A fine checkerboard shrinks to its average grey, not to whichever pixel a sample hit.
    Image board(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            uint8_t v = (x + y) % 2 ? 255 : 0;
            uint8_t* p = board.At(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    // Halving each side makes one target pixel cover a 2x2 block of two black and two white
    // pixels: (0 + 255 + 255 + 0) / 4 = 127.5. The tolerance of 1 accepts either rounding; a
    // sampled pixel would be 0 or 255.
    Image small = IconImage::Resize(board, 256, 256);
    ASSERT_EQ(small.width, 256);
    for (int y : {0, 100, 255})
        for (int x : {0, 77, 255}) EXPECT_NEAR(small.At(x, y)[0], 128, 1);
    // Growing must not dim a plain colour: white stays 255.
    Image grown = IconImage::Resize(Image(2, 2, 0xFFFFFFFF), 256, 256);
    EXPECT_EQ(grown.At(128, 128)[0], 255);
}
