#pragma once
#include <vector>

#include "interaction/PointerClickHandler.h"
#include "platform/audio/AudioClip.h"

// A thing that answers a tap with one of its sounds, never the same one twice running, and
// ignores taps until that sound has finished, so a mashing finger hears whole sounds.
class SoundOnTouch : public PointerClickHandler {
public:
    std::vector<AudioClipPtr> toPlaySound;
    int lastSoundIndex = -1;
    bool canClick = true;
    bool doReset = false;
    float resetTime = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnTouch();

    static void Reflect(ClassBuilder<SoundOnTouch>& t);
};
