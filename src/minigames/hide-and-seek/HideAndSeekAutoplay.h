#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class HiddenCharacterScript;
class HideAndSeekManager;

// Plays hide and seek the way a child would: once a set stands still, a finger taps the
// landscape beside the animal (nothing happens), then taps the animal each time it has reached
// its next hiding place, until it is found; then the next set, `setsToPlay` in all, so the
// slide from one set to the next is played too.
class HideAndSeekAutoplay : public AutoplayHook {
public:
    int setsToPlay = 2;

    Routine Play() override;

    static void Reflect(ClassBuilder<HideAndSeekAutoplay>& t);

private:
    HideAndSeekManager* Manager() const;
    HiddenCharacterScript* ReadySet() const;
};
