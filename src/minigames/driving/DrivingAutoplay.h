#pragma once
#include "autoplay/AutoplayHook.h"
#include "platform/core/ClassDB.h"

class DTLManager;
class DSLManager;
class DrivingActivity;
class InteractableObject;
class RectTransform;

// Drives both roads the way a child would. On the two-lane road a finger taps the road to
// hop lanes towards what can be collected and away from what is in the way, except that it
// drives into the first obstacle on purpose. On the hills it first holds the reverse button for a
// moment (the wrong way), then holds the drive button until the car is at its flag.
class DrivingAutoplay : public AutoplayHook {
public:
    // How far ahead the finger looks on the two-lane road, in road units.
    float lookAhead = 3.5f;
    float reverseSeconds = 0.6f;
    Ref<RectTransform> driveButton;  // found in the hills' canvas by name when empty
    Ref<RectTransform> reverseButton;

    Routine Play() override;

    static void Reflect(ClassBuilder<DrivingAutoplay>& t);

private:
    DrivingActivity* Activity() const;
    bool SequenceOver() const;
    Routine PlayRoad(DTLManager* road);
    // Whether a hop now brings the car to the next pick-up or the chosen obstacle, or away from
    // an obstacle, without meeting another; chooses the one obstacle to meet on purpose.
    bool WantsOtherLane(DTLManager* road, Ref<InteractableObject>& sacrifice) const;
    Routine PlayHills(DSLManager* hills, SceneObject* drive);
};
