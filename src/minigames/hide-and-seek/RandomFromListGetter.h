#pragma once
#include <optional>
#include <vector>

// Draws of set numbers that do not repeat: each cycle hands out every number once, and the next
// cycle keeps the last few numbers of the old one excluded, so a set never follows itself.
class RandomFromListGetter {
public:
    // A number in [0, maxLength), appended to `listSet`. While `listSet` holds fewer than
    // `maxLength` numbers, it is one not yet in the list. Then, without special checks, the list
    // starts again with anything but its last number; with them, the list is cut to its last
    // `lastElementsRelaxation` numbers, which stay excluded.
    //
    // The kept tail never covers every number (at most maxLength - 1 of them), so the draw always
    // ends; maxLength 0 or less gives 0.
    static int GetRandomNonRepetitiveNumber(std::vector<int>& listSet, int maxLength, bool isSpecialCheckings,
                                            int lastElementsRelaxation);

    // The last n elements in order; nothing (and an error line) when the list is shorter.
    static std::optional<std::vector<int>> GetLastNElementsListFromList(const std::vector<int>& list, int n);
};
