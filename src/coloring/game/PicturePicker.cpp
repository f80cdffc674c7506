/*
 * Draws picture numbers from 0 to maxLength - 1 and avoids repeats through the caller's shown
 * list, kept oldest first. Each pick is appended; once the list is full it is normally cut down so
 * that a new cycle can begin.
 */
#include "coloring/game/PicturePicker.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace PicturePicker {

namespace {
bool Contains(const std::vector<int>& v, int a) {
    return std::find(v.begin(), v.end(), a) != v.end();
}
}  // namespace

// Keeps the order: the last 3 of [4, 1, 3, 0, 2] are [3, 0, 2].
std::optional<std::vector<int>> GetLastNElementsListFromList(const std::vector<int>& list, int n) {
    if (n < 0 || static_cast<int>(list.size()) < n) {
        LogSink::Error("Original list does not have enough elements.");
        return std::nullopt;
    }
    return std::vector<int>(list.end() - n, list.end());
}

int GetRandomNonRepetitiveNumber(std::vector<int>& shown, int maxLength, bool isSpecialCheckings,
                                 int lastElementsRelaxation) {
    if (maxLength <= 0) return 0;
    int a = Random::Range(0, maxLength);
    if (static_cast<int>(shown.size()) < maxLength) {
        while (Contains(shown, a)) a = Random::Range(0, maxLength);
    } else {
        LogSink::Info("Exception");
        if (isSpecialCheckings) {
            // A relaxation as large as the cycle would leave nothing to draw; it never applies.
            if (lastElementsRelaxation < static_cast<int>(shown.size()) &&
                lastElementsRelaxation < maxLength) {
                // With maxLength 5 and a relaxation of 3, the three latest stay barred and the
                // draw is between the other two.
                if (auto kept = GetLastNElementsListFromList(shown, lastElementsRelaxation)) shown = *kept;
                a = Random::Range(0, maxLength);
                while (Contains(shown, a)) a = Random::Range(0, maxLength);
            }
        } else {
            const int b = shown.empty() ? -1 : shown.back();
            shown.clear();
            a = Random::Range(0, maxLength);
            // With a single picture a would always equal b, and the loop would never end.
            if (maxLength > 1)
                while (a == b) a = Random::Range(0, maxLength);
        }
    }
    shown.push_back(a);
    LogSink::Info("tempIndex : " + std::to_string(a));
    return a;
}

}  // namespace PicturePicker
