#pragma once
#include <functional>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Geometry;

// Glides the brush from the end of one piece to the start of the next when the next piece does
// not continue the stroke. Trace input drives it: StartMove at the hand-over, then Move once a
// frame while IsBusy (input is ignored meanwhile).
class TraceBrushMoverBase : public Component {
public:
    std::function<void()> OnMoveStarted;
    std::function<void()> OnMoveFinished;

    bool IsBusy() const { return isBusy; }

    virtual void Init(Transform* t) { BrushTransform = t; }
    virtual void EnableFollowingPath(float angle) {
        FollowPath = true;
        Angle = angle;
    }
    virtual void DisableFollowingPath() { FollowPath = false; }
    virtual void StartMove(Geometry*, Vector3 positionFrom, Geometry*, Vector3 positionTo) {
        From = positionFrom;
        To = positionTo;
        isBusy = true;
    }
    // One frame of the glide.
    virtual void Move() = 0;

    static void Reflect(ClassBuilder<TraceBrushMoverBase>&) {}

protected:
    bool isBusy = false;
    Ref<Transform> BrushTransform;
    Vector3 From{0, 0, 0}, To{0, 0, 0};
    bool MoveStarted = false;
    bool FollowPath = false;
    float Angle = 0;
};
