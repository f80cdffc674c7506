/*
 * Checks that random picks go through all pictures before any comes back, and that a new cycle
 * does not begin with what was just shown. Each run starts with an empty list of shown pictures
 * and passes the same list to every pick. Many seeds are tried, since a single one could satisfy
 * the rules by luck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "coloring/game/PicturePicker.h"
#include "platform/core/Random.h"
#include "support/Harness.h"

TEST(PicturePicker, EveryCycleShowsEachPictureOnceAndANewCycleAvoidsTheLastThreeOfTheOldOne) {
    Harness h;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        std::vector<int> shown, order;
        // The first cycle shows all 26 pictures. Each later one holds back the last three of the
        // cycle before and so has 23 picks, which makes 26 + 4 * 23 = 118 in total.
        for (int i = 0; i < 26 + 23 * 4; ++i)
            order.push_back(PicturePicker::GetRandomNonRepetitiveNumber(shown, 26, true, 3));
        std::set<int> first(order.begin(), order.begin() + 26);
        ASSERT_EQ(first.size(), 26u) << "seed " << seed;
        for (size_t start = 26; start + 23 <= order.size(); start += 23) {
            std::set<int> cycle(order.begin() + start, order.begin() + start + 23);
            ASSERT_EQ(cycle.size(), 23u) << "seed " << seed << " cycle at " << start;
            // The three picks before the boundary must be missing from the whole new cycle, not
            // just from its first picks.
            for (size_t back = start - 3; back < start; ++back)
                EXPECT_FALSE(cycle.count(order[back]))
                    << "seed " << seed << ": " << order[back] << " came back right after its cycle ended";
        }
    }
}

TEST(PicturePicker, WithoutTheSpecialCheckANewCycleNeverRepeatsTheLastPictureAtOnce) {
    Harness h;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        Random::InitState(seed);
        std::vector<int> shown;
        int last = -1;
        // Forty picks from three pictures cross many cycle boundaries, the only places where a
        // picture could follow itself.
        for (int i = 0; i < 40; ++i) {
            const int a = PicturePicker::GetRandomNonRepetitiveNumber(shown, 3, false, 3);
            ASSERT_NE(a, last) << "seed " << seed << " pick " << i;
            last = a;
        }
    }
}

TEST(PicturePicker, TakingMoreLastEntriesThanTheListHoldsGivesNothingAndSaysSo) {
    Harness h;
    EXPECT_EQ(PicturePicker::GetLastNElementsListFromList({4, 5, 6}, 2), (std::vector<int>{5, 6}));
    // Asking for three of two entries gives an empty result, not a shorter list.
    EXPECT_FALSE(PicturePicker::GetLastNElementsListFromList({4, 5}, 3));
    EXPECT_TRUE(h.Logged("Original list does not have enough elements."));
}
