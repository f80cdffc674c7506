/*
 * Draws from one process-wide 64-bit Mersenne Twister, so the order of calls decides a result as
 * much as the seed does.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace {
std::mt19937_64 gEngine{12345};
}

void Random::InitState(uint64_t seed) {
    gEngine.seed(seed);
}

std::mt19937_64& Random::Engine() {
    return gEngine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both bounds, hence the minus 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gEngine);
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // A 24-bit draw over [0, 2^24] closed, so both ends can come up.
    std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
    float t = static_cast<float>(d(gEngine)) / static_cast<float>(1u << 24);
    return a + (b - a) * t;
}
