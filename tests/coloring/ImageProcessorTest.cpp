/*
 * Checks how white areas of a picture become regions in a RegionTable, with exact tables for small
 * text pictures and a comparison with the breadth-first search of ReferenceRegions for random
 * ones. There are two ways in. A processor built with a table searches the whole picture and fills
 * the table at once; one built without it lets the test grow regions from chosen seeds, add each
 * result and call BuildIndex before asking who owns a pixel. Coordinates start at the bottom left,
 * and a pixel's index is x + y * width.
 */
#include <gtest/gtest.h>

#include <random>

#include "coloring/ImageProcessor.h"
#include "coloring/LineArt.h"
#include "platform/core/Log.h"

namespace {

// Both corners are inclusive: {1, 1} to {2, 2} is a box two pixels wide and two high, so a full
// one holds 4 pixels.
struct Expected {
    Vector2Int bottomLeft, topRight;
    int64_t pixels;
};

// The regions stand in the order the table must give them, since entry k is compared with region
// k.
struct FixtureCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<Expected> regions;
};

TEST(ImageProcessor, RegionTablesOfSmallPictures) {
    // Regions are numbered by their first pixel, scanning rows from the bottom and each row from
    // the left. Growth goes to the four side neighbours, so areas that touch only at a corner stay
    // apart. A pixel is white when its red is above 50: in the "red 51 joins" case the two halves
    // of 4 pixels and the 'w' make 9, while the 'o' above stays out.
    const FixtureCase cases[] = {
        {"two regions in scan order",
         {"#####", "#..#.", "#..#.", "#####"},
         {{{1, 1}, {2, 2}, 4}, {{4, 1}, {4, 2}, 2}}},
        {"one-pixel region dropped", {"#####", "#.#..", "#####"}, {{{3, 1}, {4, 1}, 2}}},
        {"corners touching are two regions",
         {"##..", "##..", "..##", "..##"},
         {{{0, 0}, {1, 1}, 4}, {{2, 2}, {3, 3}, 4}}},
        {"red 50 separates", {"..o..", "..o.."}, {{{0, 0}, {1, 1}, 4}, {{3, 0}, {4, 1}, 4}}},
        {"red 51 joins", {"..o..", "..w.."}, {{{0, 0}, {4, 1}, 9}}},
        {"one region along every border", {"....", ".##.", "...."}, {{{0, 0}, {3, 2}, 10}}},
        {"region in the top right corner", {"##..", "####"}, {{{2, 1}, {3, 1}, 2}}},
        {"all lines", {"###", "###"}, {}},
        {"a lone white pixel", {"."}, {}},
    };
    for (const FixtureCase& c : cases) {
        RegionTable table;
        ImageProcessor processor(Picture(c.picture), table);
        // Has to stop the test on a mismatch, because the loop below indexes c.regions with the
        // table's count.
        ASSERT_EQ(table.Count(), static_cast<int>(c.regions.size())) << c.name;
        for (int k = 0; k < table.Count(); ++k) {
            EXPECT_EQ(table.Mask(k).MaskIndex, k) << c.name;
            EXPECT_EQ(table.Mask(k).BottomLeft, c.regions[k].bottomLeft) << c.name << " region " << k;
            EXPECT_EQ(table.Mask(k).TopRight, c.regions[k].topRight) << c.name << " region " << k;
            EXPECT_EQ(table.Mask(k).PixelCount, c.regions[k].pixels) << c.name << " region " << k;
            // Counts the pixels of the stored runs, so a PixelCount that disagrees with them is
            // caught as well.
            EXPECT_EQ(static_cast<int64_t>(PixelsOf(table, k).size()), c.regions[k].pixels) << c.name;
        }
    }
}

TEST(ImageProcessor, DroppedPixelStaysVisitedAndBelongsToNoRegion) {
    RegionTable table;
    ImageProcessor processor(Picture({"#####", "#.#..", "#####"}), table);
    EXPECT_TRUE(processor.IsVisited(1, 1));
    EXPECT_EQ(table.OwnerAt(1, 1), -1);
    EXPECT_EQ(table.OwnerAt(3, 1), 0);
    // Growing again from it yields just the seed, as every white pixel is taken.
    const RegionPixels again = processor.FindContinuousPixels(4, 1);
    EXPECT_TRUE(again.runs.empty());
    // The seed (4, 1) is index 9 and already belongs to region 0. It is handed back apart from the
    // runs, which hold newly taken pixels.
    EXPECT_EQ(again.sharedSeed, 4 + 1 * 5);
}

// Random pictures of every width around the 64-pixel words, from noise to blobs.
Image RandomPicture(std::mt19937& rng, int w, int h, double whiteShare, int lines) {
    Image img(w, h, 0xFFFFFFFF);
    // Pixels that miss the draw get a red of 0 to 50, the whole range that counts as outline. Red
    // alone decides, so the other channels stay at 255.
    std::bernoulli_distribution white(whiteShare);
    for (int i = 0; i < w * h; ++i)
        if (!white(rng)) img.pixels[i * 4] = static_cast<uint8_t>(rng() % 51);
    // Each line runs right across the picture. With a white share of 1.0 these lines are the only
    // outlines, which leaves large plain rectangles.
    for (int l = 0; l < lines; ++l) {
        const bool vertical = rng() & 1;
        const int at = static_cast<int>(rng() % (vertical ? w : h));
        for (int t = 0; t < (vertical ? h : w); ++t) img.At(vertical ? at : t, vertical ? t : at)[0] = 10;
    }
    return img;
}

TEST(ImageProcessor, SameRegionsAsTheSlowSearchOnRandomPictures) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 60; ++round) {
        // Widths of 1 to 200 can fall below, on or just past a multiple of 64, where runs have to
        // carry on from one word to the next.
        const int w = 1 + static_cast<int>(rng() % 200), h = 1 + static_cast<int>(rng() % 90);
        // The rounds take turns: heavy noise with many tiny regions, light noise, and clean areas
        // cut by lines alone.
        const double share = (round % 3 == 0) ? 0.55 : (round % 3 == 1) ? 0.9 : 1.0;
        const Image img = RandomPicture(rng, w, h, share, static_cast<int>(rng() % 6));
        RegionTable table;
        ImageProcessor processor(img, table);
        ReferenceRegions ref(img);
        // All() also fills ref.visited, which the last loop of the round reads, so it must run
        // before that comparison.
        const auto expected = ref.All();
        ASSERT_EQ(table.Count(), static_cast<int>(expected.size())) << w << "x" << h;
        for (int k = 0; k < table.Count(); ++k) {
            std::vector<int> want = expected[k];
            // The reference lists pixels in breadth-first order and PixelsOf in ascending order,
            // so one has to be sorted to match.
            std::sort(want.begin(), want.end());
            ASSERT_EQ(PixelsOf(table, k), want) << w << "x" << h << " region " << k;
            // The box starts inside out, so the first pixel sets all four sides.
            int minX = w, minY = h, maxX = -1, maxY = -1;
            for (int i : want)
                minX = std::min(minX, i % w), maxX = std::max(maxX, i % w), minY = std::min(minY, i / w),
                maxY = std::max(maxY, i / w);
            EXPECT_EQ(table.Mask(k).BottomLeft, (Vector2Int{minX, minY}));
            EXPECT_EQ(table.Mask(k).TopRight, (Vector2Int{maxX, maxY}));
            for (int i : want) ASSERT_EQ(table.OwnerAt(i % w, i / w), k);
        }
        // This reaches pixels that no region holds: a dropped single pixel counts as visited, an
        // outline pixel does not.
        for (int i = 0; i < w * h; ++i) ASSERT_EQ(processor.IsVisited(i % w, i / w), bool(ref.visited[i]));
    }
}

TEST(ImageProcessor, SeedsGrowLikeTheSlowSearchAndShareWhatIsTaken) {
    std::mt19937 rng(99);
    for (int round = 0; round < 40; ++round) {
        const int w = 1 + static_cast<int>(rng() % 150), h = 1 + static_cast<int>(rng() % 70);
        const Image img = RandomPicture(rng, w, h, round % 2 ? 0.6 : 0.92, static_cast<int>(rng() % 5));
        // Without a table no region is searched for up front, so every pixel is still free for the
        // seeds below.
        ImageProcessor processor(img);
        ReferenceRegions ref(img);
        RegionTable table(w, h);
        std::vector<std::vector<int>> expected;
        for (int s = 0; s < 12; ++s) {
            const int x = static_cast<int>(rng() % w), y = static_cast<int>(rng() % h);
            // Must be read before ref.Grow, which marks the seed as visited whatever its colour.
            const bool free = ref.white[x + y * w] && !ref.visited[x + y * w];
            auto want = ref.Grow(x, y);
            std::sort(want.begin(), want.end());
            // Kept in sorted order for the binary_search in the ownership check.
            expected.push_back(want);
            const RegionPixels got = processor.FindContinuousPixels(x, y);
            // A seed on an outline or on a taken pixel comes back as sharedSeed; a free white one
            // lies in the runs and leaves -1 there.
            EXPECT_EQ(got.sharedSeed, free ? -1 : x + y * w);
            // Results of one pixel are added too, unlike in the search of the whole picture, so
            // seed s is always region s.
            table.Add(got);
            ASSERT_EQ(PixelsOf(table, s), want) << w << "x" << h << " seed " << s;
        }
        // Comes after the last Add, because ownership depends on how many of the twelve regions
        // hold a pixel.
        table.BuildIndex();
        // A pixel counts for a region only when exactly one region holds it.
        for (int i = 0; i < w * h; ++i) {
            int owner = -1, owners = 0;
            for (int k = 0; k < table.Count(); ++k)
                if (std::binary_search(expected[k].begin(), expected[k].end(), i)) owner = k, ++owners;
            ASSERT_EQ(table.OwnerAt(i % w, i / w), owners == 1 ? owner : -1) << "pixel " << i;
        }
    }
}

TEST(ImageProcessor, SeedOnAnOutlineTakesBothSidesAndASecondSeedOnlyItself) {
    ImageProcessor processor(Picture({"..#..", "..#.."}));
    RegionTable table(5, 2);
    table.Add(processor.FindContinuousPixels(2, 0));  // on the line
    table.Add(processor.FindContinuousPixels(0, 1));  // in an area taken already
    table.BuildIndex();
    // Four pixels left of the line, four right of it and the seed itself make 9. The line pixel
    // above the seed stays out, as growth enters white pixels only.
    EXPECT_EQ(table.Mask(0).PixelCount, 9);
    EXPECT_EQ(table.Mask(0).BottomLeft, (Vector2Int{0, 0}));
    EXPECT_EQ(table.Mask(0).TopRight, (Vector2Int{4, 1}));
    EXPECT_EQ(table.Mask(1).PixelCount, 1);
    EXPECT_EQ(table.Mask(1).BottomLeft, (Vector2Int{0, 1}));
    EXPECT_EQ(table.OwnerAt(2, 0), 0);   // the outline pixel: only the first seed holds it
    EXPECT_EQ(table.OwnerAt(2, 1), -1);  // the rest of the line: nobody
    EXPECT_EQ(table.OwnerAt(0, 1), -1);  // held twice
    EXPECT_EQ(table.OwnerAt(1, 1), 0);
}

TEST(ImageProcessor, SeedsOffThePictureGiveEmptyRegionsThatKeepTheirIndex) {
    std::vector<std::string> errors;
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // returns.
    const int id = LogSink::AddListener([&](LogLevel l, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    ImageProcessor processor(Picture({"....", "...."}));
    RegionTable table(4, 2);
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 2}, {1, 1}})
        table.Add(processor.FindContinuousPixels(x, y));
    table.BuildIndex();
    LogSink::RemoveListener(id);
    EXPECT_EQ(errors.size(), 3u);
    ASSERT_EQ(table.Count(), 4);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(table.Mask(k).PixelCount, 0);
        // An empty region reports the same corners as a single pixel at the origin; only
        // PixelCount tells them apart.
        EXPECT_EQ(table.Mask(k).BottomLeft, (Vector2Int{0, 0}));
        EXPECT_EQ(table.Mask(k).TopRight, (Vector2Int{0, 0}));
    }
    EXPECT_EQ(table.Mask(3).PixelCount, 8);
    // The three empty regions have (0, 0) as their corners but do not count as holders of that
    // pixel, so region 3 is its sole owner.
    EXPECT_EQ(table.OwnerAt(0, 0), 3);
}

TEST(RegionTable, PointsOffThePictureHitNothingEvenWhereTheirIndexWouldAlias) {
    RegionTable table;
    ImageProcessor processor(Picture({"....", "####"}), table);
    ASSERT_EQ(table.Count(), 1);
    // (4, 0) and (-1, 2) have the indices of (0, 1) and (3, 1), which the region holds.
    for (auto [x, y] : {std::pair{4, 0}, {-1, 2}, {0, 2}, {0, -1}}) EXPECT_EQ(table.OwnerAt(x, y), -1);
    EXPECT_TRUE(table.Holds(0, 0, 1));
    // Index 4 + 0 * 4 is 4, the same as for (0, 1), which the region holds, so the coordinates
    // have to be checked before the index is formed.
    EXPECT_FALSE(table.Holds(0, 4, 0));
    EXPECT_FALSE(table.Holds(0, 0, 0));
}

}  // namespace

namespace {

// The file's top row is the picture's top: a flip on loading would turn the region order over.
TEST(ImageProcessor, RegionsOfAPngFileCountRowsFromTheBottom) {
    Image img;
    ASSERT_TRUE(
        Image::LoadPng(std::string(TOYPHONE_SOURCE_DIR) + "/tests/fixtures/coloring/two_rooms.png", img));
    RegionTable table;
    ImageProcessor processor(img, table);
    ASSERT_EQ(table.Count(), 3);
    // The rooms meet through a red-51 pixel in the wall between them.
    EXPECT_EQ(table.Mask(0).BottomLeft, (Vector2Int{1, 0}));
    EXPECT_EQ(table.Mask(0).TopRight, (Vector2Int{10, 6}));
    EXPECT_EQ(table.Mask(0).PixelCount, 37);
    // This box lies wholly inside that of region 0, so boxes alone cannot tell which region a
    // pixel belongs to. All three regions reach row 0, and their order comes from their leftmost
    // pixels there.
    EXPECT_EQ(table.Mask(1).BottomLeft, (Vector2Int{3, 0}));
    EXPECT_EQ(table.Mask(1).TopRight, (Vector2Int{9, 1}));
    EXPECT_EQ(table.Mask(2).BottomLeft, (Vector2Int{11, 0}));  // against the right border
    EXPECT_EQ(table.Mask(2).PixelCount, 2);
}

}  // namespace
