#include "minigames/hide-and-seek/RandomFromListGetter.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
bool Holds(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// Uniform over the numbers of [0, maxLength) not in `excluded`. Drawing only among the free
// numbers keeps the result the same as redrawing until one is free, without the loop.
int DrawExcept(const std::vector<int>& excluded, int maxLength) {
    std::vector<int> free;
    for (int n = 0; n < maxLength; ++n)
        if (!Holds(excluded, n)) free.push_back(n);
    if (free.empty()) return Random::Range(0, maxLength);
    return free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}
}  // namespace

int RandomFromListGetter::GetRandomNonRepetitiveNumber(std::vector<int>& listSet, int maxLength,
                                                       bool isSpecialCheckings, int lastElementsRelaxation) {
    if (maxLength <= 0) {
        listSet.push_back(0);
        return 0;
    }
    int a = 0;
    if (static_cast<int>(listSet.size()) < maxLength) {
        a = DrawExcept(listSet, maxLength);
    } else if (!isSpecialCheckings) {
        const int last = listSet.back();
        listSet.clear();
        a = maxLength > 1 ? DrawExcept({last}, maxLength) : Random::Range(0, maxLength);
    } else {
        // Content with as many sets as numbers kept (two sets and a tail of two) would exclude
        // every number and draw for ever: keep at most one number fewer than there are.
        const int keep = std::clamp(lastElementsRelaxation, 0, maxLength - 1);
        listSet = *GetLastNElementsListFromList(listSet, keep);
        a = DrawExcept(listSet, maxLength);
    }
    listSet.push_back(a);
    return a;
}

std::optional<std::vector<int>> RandomFromListGetter::GetLastNElementsListFromList(
    const std::vector<int>& list, int n) {
    if (n < 0 || static_cast<int>(list.size()) < n) {
        LogSink::Error("Original list does not have enough elements.");
        return std::nullopt;
    }
    return std::vector<int>(list.end() - n, list.end());
}
