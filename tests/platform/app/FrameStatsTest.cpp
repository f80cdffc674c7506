/*
 * Checks the percentile rule and the text of the per-scene report, feeding in made-up step times
 * and timestamps so that the figures can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "platform/app/FrameStats.h"

TEST(FrameStats, PercentilesAreNearestRankAndTheReportCountsDrawnFramesOnly) {
    std::vector<double> hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1.0);
    // Nearest rank picks an existing sample: 0.99 of 100 values is the 99th. Unsorted input is
    // accepted, a share of 0 gives the smallest value, and no samples give 0.
    const struct {
        std::vector<double> samples;
        double share, expected;
    } cases[] = {
        {hundred, 0.99, 99}, {hundred, 0.5, 50}, {hundred, 1.0, 100},
        {{7}, 0.99, 7},      {{}, 0.99, 0},      {{3, 1, 2}, 0.0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(FrameStats::Percentile(c.samples, c.share), c.expected) << c.share;

    FrameStats stats;
    stats.BeginScene("Game", 0, 0);
    EXPECT_EQ(stats.Report(1, 0), "") << "a scene that drew nothing has no line";
    for (int i = 1; i <= 10; ++i) {
        stats.Frame(0.005, true, i * 0.1);
        stats.Frame(0.001, false, i * 0.1 + 0.05);  // skipped frames are not frames seen
    }
    const std::string line = stats.Report(1.0, 0.5);
    EXPECT_NE(line.find("'Game': 10 frames drawn in 1.00 s (10.0 fps)"), std::string::npos) << line;
    EXPECT_NE(line.find("interval p50 100.0 p99 100.0 ms"), std::string::npos) << line;
    EXPECT_NE(line.find("step p50 5.0 p99 5.0 ms, 0.50 cores"), std::string::npos) << line;
    EXPECT_EQ(line.find("in part"), std::string::npos) << "no frame was drawn in part";

    stats.BeginScene("Maze", 1, 0);
    // Odd frames take 2 ms and are drawn in part, even ones take 12 ms. Of 2, 2, 12, 12 the second
    // is p50 and the fourth is p99.
    for (int i = 1; i <= 4; ++i) stats.Frame(i % 2 ? 0.002 : 0.012, true, 1 + i * 0.1, i % 2 == 1);
    EXPECT_NE(stats.Report(2, 0).find(
                  "step p50 2.0 p99 12.0 ms, 0.00 cores; 2 drawn in part, step p50 2.0 p99 2.0 ms"),
              std::string::npos)
        << stats.Report(2, 0);
}
