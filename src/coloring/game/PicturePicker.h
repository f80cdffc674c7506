#pragma once
#include <optional>
#include <vector>

// The choice of the next picture: random, no picture twice in a cycle, and (with the special
// check) a new cycle avoids the last few pictures of the one before. `shown` holds the indices
// shown in the current cycle, oldest first; each pick appends to it.
namespace PicturePicker {

int GetRandomNonRepetitiveNumber(std::vector<int>& shown, int maxLength, bool isSpecialCheckings,
                                 int lastElementsRelaxation);
// The last n entries in order; nothing (and an error line) when there are fewer.
std::optional<std::vector<int>> GetLastNElementsListFromList(const std::vector<int>& list, int n);

}  // namespace PicturePicker
