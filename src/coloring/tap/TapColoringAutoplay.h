#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

// Plays tap colouring the way a child would: for each picture, a paint from the palette, then
// taps around the picture, each once the crayon is back, until the picture is done.
class TapColoringAutoplay : public AutoplayHook {
public:
    Routine Play() override;
    static void Reflect(ClassBuilder<TapColoringAutoplay>& t) { t.Base<AutoplayHook>(); }
};
