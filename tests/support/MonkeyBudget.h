#pragma once
#include <cstdint>
#include <vector>

// Defined in the sanitizer build (GCC says so with __SANITIZE_ADDRESS__, Clang through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define TOYPHONE_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOYPHONE_MONKEY_SANITIZED 1
#endif
#endif

// How long the monkey plays. The defaults keep every play program well under a minute of wall
// time in `make test`; longer local hunts set TOYPHONE_MONKEY_MINUTES (simulated minutes per
// seed) and TOYPHONE_MONKEY_SEEDS (comma-separated seeds or ranges: "1-200", as `make monkey-long`
// does), and a failure is replayed with TOYPHONE_MONKEY_SEEDS set to its seed.
struct MonkeyBudget {
    std::vector<uint64_t> seeds;
    float minutesPerSeed = 0;

    // The sanitizer build runs frames several times slower, so it plays fewer minutes.
    static MonkeyBudget FromEnvironment(std::vector<uint64_t> defaultSeeds, float normalMinutes,
                                        float sanitizerMinutes);
    static bool SanitizerBuild();
};
