#pragma once
#include <vector>

#include "platform/core/Random.h"

class CollectionsExtension {
public:
    // An element at an index drawn from [0, count); an empty list gives a default value.
    template <class T>
    static T GetRandomElement(const std::vector<T>& sequence) {
        if (sequence.empty()) return T{};
        return sequence[static_cast<size_t>(Random::Range(0, static_cast<int>(sequence.size())))];
    }
};
