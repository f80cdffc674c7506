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
        if (end != m && minutes > 0) b.minutesPerSeed = minutes;
    }
    if (const char* s = std::getenv("TOYPHONE_MONKEY_SEEDS")) {
        std::vector<uint64_t> seeds;
        std::stringstream in(s);
        std::string item;
        while (std::getline(in, item, ','))
            if (!item.empty()) seeds.push_back(std::strtoull(item.c_str(), nullptr, 10));
        if (!seeds.empty()) b.seeds = std::move(seeds);
    }
    return b;
}
