#pragma once
#include <vector>

#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Math.h"

class BathTheAnimalManager;

// Bathes one animal the way a child would: taps an animal in the picker, rubs the soap over
// every soap point (off and on again, until it foams), holds the shower and swishes it until
// the foam is gone, then rubs the towel over every wet region. The first move is a wrong one:
// the soap let go beside the animal, which must slide back to its place.
class BathAutoplay : public AutoplayHook {
public:
    float secondsPerLeg = 0.3f;

    Routine Play() override;

    static void Reflect(ClassBuilder<BathAutoplay>& t);

private:
    BathTheAnimalManager* Manager() const;
    // The object is where it will be used and no longer moving.
    bool Resting(Transform* object, Vector2 initial) const;
};
