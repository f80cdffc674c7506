#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class ColoringPictureSequence;
class SceneObject;

// An autoplay of a picture sequence (colour by number, splash and tap colouring): each picture,
// once it is ready and touches are free, is coloured by PlayPicture; the sequence's end ends the
// play. PlayPicture sets `gaveUp` when the picture is not what it expects, which ends it too.
class PictureSequenceAutoplay : public AutoplayHook {
public:
    Routine Play() override;

    static void Reflect(ClassBuilder<PictureSequenceAutoplay>& t) { t.Base<AutoplayHook>(); }

protected:
    // `done` pictures are finished before this one.
    virtual Routine PlayPicture(Ref<ColoringPictureSequence> sequence, Ref<SceneObject> picture,
                                int done) = 0;
    bool gaveUp = false;
};
