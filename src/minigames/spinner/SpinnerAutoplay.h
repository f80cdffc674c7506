#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class RotateObject;
class SpinnerWheelManager;

// Plays the spinner the way a child would: once the animal is in and the carousel turns, a
// finger taps one picture that belongs in neither bowl (it must shake and stay), then every
// picture of the two bowls, each where nothing else covers it, until the animal's victory.
class SpinnerAutoplay : public AutoplayHook {
public:
    // Give up on a game that makes no progress for this long.
    float patienceSeconds = 20;

    Routine Play() override;

    static void Reflect(ClassBuilder<SpinnerAutoplay>& t);

private:
    SpinnerWheelManager* Manager() const;
    // A turning picture that a tap at its centre would reach: of the bowls' kinds (`wanted`) or
    // of neither.
    RotateObject* Reachable(bool wanted) const;
};
