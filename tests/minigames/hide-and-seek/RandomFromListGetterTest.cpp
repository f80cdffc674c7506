#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "minigames/hide-and-seek/RandomFromListGetter.h"
#include "platform/core/Random.h"
#include "support/Harness.h"

namespace {
std::vector<int> Draws(int count, int maxLength, bool special, int keep) {
    std::vector<int> used, out;
    for (int i = 0; i < count; ++i)
        out.push_back(RandomFromListGetter::GetRandomNonRepetitiveNumber(used, maxLength, special, keep));
    return out;
}
}  // namespace

// The first cycle hands out every set once; each later cycle hands out exactly the sets that the
// last `keep` of the previous ones leave, so no set ever comes back within `keep` sets of itself.
TEST(RandomFromListGetter, EveryCycleHandsOutTheOtherSetsAndNeverTheLastTwo) {
    struct Case {
        int sets, keep;
    };
    for (Case c : {Case{5, 2}, Case{6, 2}, Case{3, 2}, Case{6, 0}}) {
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            Random::InitState(seed);
            const std::vector<int> s = Draws(5 * c.sets, c.sets, true, c.keep);
            std::set<int> first(s.begin(), s.begin() + c.sets);
            ASSERT_EQ(first.size(), static_cast<size_t>(c.sets)) << c.sets << " seed " << seed;
            const size_t cycle = static_cast<size_t>(c.sets - c.keep);
            for (size_t at = static_cast<size_t>(c.sets); at + cycle <= s.size(); at += cycle) {
                std::set<int> all(s.begin() + static_cast<long>(at - static_cast<size_t>(c.keep)),
                                  s.begin() + static_cast<long>(at + cycle));
                EXPECT_EQ(all.size(), static_cast<size_t>(c.sets))
                    << c.sets << " seed " << seed << " at " << at;
            }
            for (size_t i = 1; i < s.size(); ++i)
                for (size_t back = 1; back <= static_cast<size_t>(c.keep) && back <= i; ++back)
                    EXPECT_NE(s[i], s[i - back]) << c.sets << " seed " << seed << " draw " << i;
        }
    }
}

// Content with no more sets than the numbers kept used to draw for ever; now every draw ends
// in range, and two sets still alternate.
TEST(RandomFromListGetter, TooFewSetsStillDrawAndEnd) {
    struct Case {
        int sets;
        bool special;
        int keep;
    };
    for (Case c : {Case{1, true, 2}, Case{2, true, 2}, Case{2, true, 7}, Case{1, false, 2}, Case{2, false, 2},
                   Case{0, true, 2}}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Random::InitState(seed);
            const std::vector<int> s = Draws(12, c.sets, c.special, c.keep);
            for (size_t i = 0; i < s.size(); ++i) {
                EXPECT_TRUE(s[i] >= 0 && s[i] < std::max(c.sets, 1)) << c.sets << " gave " << s[i];
                if (c.sets == 2 && i > 0) {
                    EXPECT_NE(s[i], s[i - 1]) << "special " << c.special << " seed " << seed;
                }
            }
        }
    }
}

TEST(RandomFromListGetter, TheLastNOfAShortListIsNothingAndSaysSo) {
    Harness h;
    EXPECT_EQ(RandomFromListGetter::GetLastNElementsListFromList({4, 1, 3}, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(RandomFromListGetter::GetLastNElementsListFromList({4, 1, 3}, 0), std::vector<int>{});
    EXPECT_FALSE(RandomFromListGetter::GetLastNElementsListFromList({4}, 2).has_value());
    EXPECT_EQ(h.CountLogged("Original list does not have enough elements."), 1);
}
