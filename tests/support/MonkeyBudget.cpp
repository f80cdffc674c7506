/*
 * Decides which seeds a random run plays and for how many simulated minutes each. It starts from
 * the caller's defaults, and each environment variable then replaces its own half only when
 * something usable can be read from it.
 */
#include "support/MonkeyBudget.h"

#include <cstdlib>
#include <sstream>
#include <string>

bool MonkeyBudget::SanitizerBuild() {
#ifdef TOYPHONE_MONKEY_SANITIZED
    return true;
#else
    return false;
#endif
}

MonkeyBudget MonkeyBudget::FromEnvironment(std::vector<uint64_t> defaultSeeds, float normalMinutes,
                                           float sanitizerMinutes) {
    MonkeyBudget b{std::move(defaultSeeds), SanitizerBuild() ? sanitizerMinutes : normalMinutes};
    if (const char* m = std::getenv("TOYPHONE_MONKEY_MINUTES")) {
        char* end = nullptr;
        float minutes = std::strtof(m, &end);
        // Text without a leading number, zero and negatives keep the default.
        if (end != m && minutes > 0) b.minutesPerSeed = minutes;
    }
    if (const char* s = std::getenv("TOYPHONE_MONKEY_SEEDS")) {
        std::vector<uint64_t> seeds;
        std::stringstream in(s);
        std::string item;
        // "9158", "1,2,3" or a range "1-200" (ends included), mixed as wanted.
        while (std::getline(in, item, ',')) {
            if (item.empty()) continue;
            char* end = nullptr;
            uint64_t first = std::strtoull(item.c_str(), &end, 10);
            uint64_t last = *end == '-' ? std::strtoull(end + 1, nullptr, 10) : first;
            // "3-5" adds 3, 4 and 5, while "5-3" adds nothing. The cap of 100000 counts the whole
            // list.
            for (uint64_t seed = first; seed <= last && seeds.size() < 100000; ++seed) seeds.push_back(seed);
        }
        if (!seeds.empty()) b.seeds = std::move(seeds);
    }
    return b;
}
