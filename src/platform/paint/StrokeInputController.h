#pragma once

// The painting package's finger input. A finger that goes down on a surface whose input is on
// starts a stroke there; moving it stamps along its path a quarter of the stamp's width apart;
// lifting it commits the stroke. A stroke paints every input-on surface shown by the top-most
// renderer under the finger. Presses are taken after the UI's pointer handlers, so a pointer-down
// handler that switches input on or sets the brush is seen by the first stamp; moves and lifts
// before them, so a pointer-up handler that merges the stroke gets all of it.
class StrokeInputController {
public:
    static bool Enabled();
    // The frame's two steps around the UI's pointer events: strokes follow and end before them;
    // presses begin after them, so a pointer-down handler that switches input on or sets the
    // brush is seen by the first stamp.
    static void FollowStrokes();
    static void BeginStrokes();
    // Switching off commits and ends the strokes in progress.
    static void SetEnabled(bool enabled);
    static int ActiveStrokes();
    static void Reset();
};
