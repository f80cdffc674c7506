#pragma once
#include <cstdint>
#include <random>

// The one seeded generator behind every random choice, so a run is repeatable for a seed.
// Integer draws are uniform over [min, max) and float draws over [min, max], both ends included.
class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // returns min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value() { return Range(0.f, 1.f); }
    static std::mt19937_64& Engine();
};
