/*
 * Looks up a store link in a fixed table.
 */
#include "shell/home/MoreAppLinks.h"

std::string MoreAppLinks::Get(int index) {
    // A link added beyond Count does not compile; raising Count without adding one leaves a null
    // entry.
    static const char* const links[Count] = {
        "market://details?id=com.toyphone.colouring&referrer=utm_source%3Dtoyphone",
        "market://details?id=com.toyphone.animalsounds&referrer=utm_source%3Dtoyphone",
        "market://details?id=com.toyphone.puzzles&referrer=utm_source%3Dtoyphone",
        "market://details?id=com.toyphone.abc&referrer=utm_source%3Dtoyphone",
    };
    return index >= 0 && index < Count ? links[index] : std::string();
}
