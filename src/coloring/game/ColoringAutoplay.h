#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class ColoringGameManager;

// Plays the colouring activity the way a child would: once a picture is ready, it picks a paint
// from the palette and taps a part, paint after paint, until every part is coloured, then
// presses Done; it watches the next picture arrive and stops.
class ColoringAutoplay : public AutoplayHook {
public:
    float secondsBetweenTaps = 0.15f;
    // The picture's parts are all tapped; at most this many, for pictures with many parts.
    int maxParts = 40;

    Routine Play() override;
    static void Reflect(ClassBuilder<ColoringAutoplay>& t);
};
