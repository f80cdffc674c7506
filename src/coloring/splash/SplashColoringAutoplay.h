#pragma once
#include "coloring/game/PictureSequenceAutoplay.h"
#include "platform/core/ClassDB.h"

// Plays splash colouring the way a child would: for each shape, a paint from the palette, a tap
// in the middle of the shape, and a wait for the paint to fill it and the next shape to come.
class SplashColoringAutoplay : public PictureSequenceAutoplay {
public:
    static void Reflect(ClassBuilder<SplashColoringAutoplay>& t) { t.Base<PictureSequenceAutoplay>(); }

protected:
    Routine PlayPicture(Ref<ColoringPictureSequence> sequence, Ref<SceneObject> picture, int done) override;
};
