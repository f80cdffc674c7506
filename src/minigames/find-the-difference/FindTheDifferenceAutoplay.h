#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class FindTheDifference;

// Plays one puzzle the way a child would: one tap beside the spots first, then every difference,
// alternating between the two pictures, until the puzzle is celebrated.
class FindTheDifferenceAutoplay : public AutoplayHook {
public:
    float secondsBetweenTaps = 0.6f;

    Routine Play() override;

    static void Reflect(ClassBuilder<FindTheDifferenceAutoplay>& t);

private:
    FindTheDifference* Activity() const;
    bool Playable() const;
};
