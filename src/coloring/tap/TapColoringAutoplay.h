#pragma once
#include "coloring/game/PictureSequenceAutoplay.h"
#include "platform/core/ClassDB.h"

// Plays tap colouring the way a child would: for each picture, a paint from the palette, then
// taps around the picture, each once the crayon is back, until the picture is done.
class TapColoringAutoplay : public PictureSequenceAutoplay {
public:
    static void Reflect(ClassBuilder<TapColoringAutoplay>& t) { t.Base<PictureSequenceAutoplay>(); }

protected:
    Routine PlayPicture(Ref<ColoringPictureSequence> sequence, Ref<SceneObject> picture, int done) override;

private:
    int _taps = 0;
};
