#pragma once
#include "coloring/game/PictureSequenceAutoplay.h"
#include "platform/core/ClassDB.h"

// Plays colour by number the way a child would: on each picture it first taps an area with the
// wrong paint, then picks each numbered paint in turn and taps the areas with that number, and
// waits for the picture to be done and the next to come.
class ColorByNumberAutoplay : public PictureSequenceAutoplay {
public:
    float secondsBetweenTaps = 0.2f;

    static void Reflect(ClassBuilder<ColorByNumberAutoplay>& t) {
        t.Base<PictureSequenceAutoplay>().Field("secondsBetweenTaps",
                                                &ColorByNumberAutoplay::secondsBetweenTaps);
    }

protected:
    Routine PlayPicture(Ref<ColoringPictureSequence> sequence, Ref<SceneObject> picture, int done) override;

private:
    int _wrongTapsFor = -1;
};
