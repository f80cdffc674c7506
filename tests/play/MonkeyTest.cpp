#include <gtest/gtest.h>

#include <cstdio>

#include "play/PlayApp.h"
#include "support/Harness.h"
#include "support/Monkey.h"
#include "support/MonkeyBudget.h"

namespace {
// Four seeds of five simulated minutes each in the normal build, two minutes under the sanitizers.
MonkeyBudget Budget() {
    return MonkeyBudget::FromEnvironment({1, 2, 3, 4}, 5.f, 2.f);
}

constexpr float SecondsPerVisit = 20;

Monkey::Limits AppLimits() {
    Monkey::Limits l;
    // The longest cover the app puts up on purpose is a scene switch: 0.45 s closing, the load,
    // 0.45 s revealing; a gate answer blocks for its 0.52 s. Several seconds is a stuck screen.
    l.maxCoveredSeconds = 5;
    l.maxRssMB = MonkeyBudget::SanitizerBuild() ? 3072 : 1024;
    return l;
}

class MonkeyPlay : public ::testing::TestWithParam<uint64_t> {};
}  // namespace

TEST_P(MonkeyPlay, MashesEverySceneWithoutFaultsStuckScreensLinksOutOrGrowingMemory) {
    const uint64_t seed = GetParam();
    const float seconds = Budget().minutesPerSeed * 60;
    Harness h;
    PlayApp::Boot(h, seed);
    Monkey m(h, seed, PlayApp::Probes(), AppLimits());
    m.Run(seconds, PlayApp::Scenes(), SecondsPerVisit);
    std::printf("%s", m.Report().c_str());
    EXPECT_FALSE(m.Failed()) << "seed " << seed << " failed; rerun with TOYPHONE_MONKEY_SEEDS=" << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlay, ::testing::ValuesIn(Budget().seeds),
                         [](const ::testing::TestParamInfo<uint64_t>& i) {
                             return "Seed" + std::to_string(i.param);
                         });

TEST(MonkeyReplay, ASeedPlaysTheSameGameTwice) {
    auto play = [](uint64_t seed) {
        Harness h;
        PlayApp::Boot(h, seed);
        Monkey m(h, seed, PlayApp::Probes(), AppLimits());
        m.Run(30, PlayApp::Scenes(), 10);
        return std::make_pair(m.TraceHash(), m.GetStats().liveAtLoad);
    };
    auto first = play(42), second = play(42);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_NE(first.first, play(43).first);
}
