/*
 * Walks a picture sequence: waits until the current picture is ready and touches are free, hands
 * it to PlayPicture, and repeats until the sequence completes, disappears or the player gives up.
 */
#include "coloring/game/PictureSequenceAutoplay.h"

#include "coloring/game/ColoringPictureSequence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

Routine PictureSequenceAutoplay::Play() {
    Ref<ColoringPictureSequence> sequence = GetComponent<ColoringPictureSequence>();
    if (!sequence) {
        LogSink::Error(TypeName() + " on '" + Name() + "': no ColoringPictureSequence beside it");
        co_return;
    }
    gaveUp = false;
    while (sequence && !sequence->IsComplete() && !gaveUp) {
        // A sequence that is destroyed or completes during the wait releases it too, hence the
        // second check right after.
        co_await Wait::Until([&] {
            return !sequence || sequence->IsComplete() ||
                   (sequence->PictureReady() && !Input::TouchBlocked());
        });
        if (!sequence || sequence->IsComplete()) break;
        Ref<SceneObject> picture = sequence->CurrentPicture();
        if (!picture) break;
        co_await PlayPicture(sequence, picture, sequence->PicturesDone());
    }
}
