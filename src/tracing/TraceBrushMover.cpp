/*
 * Glides the brush in a straight line from one position to another, a step per Move call.
 * StartMove fixes the route and its length, Move advances the brush, and Arrive puts it exactly on
 * the target and reports the end.
 */
#include "tracing/TraceBrushMover.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void TraceBrushMover::Reflect(ClassBuilder<TraceBrushMover>& t) {
    t.Base<TraceBrushMoverBase>().Field("Speed", &TraceBrushMover::Speed);
}

namespace {
constexpr float SameSpot = 0.00001f;
// A glide must end: a speed of zero or less would keep the child's input blocked for good.
constexpr float SlowestSpeed = 0.01f;
}  // namespace

void TraceBrushMover::StartMove(Geometry* geometryFrom, Vector3 positionFrom, Geometry* geometryTo,
                                Vector3 positionTo) {
    TraceBrushMoverBase::StartMove(geometryFrom, positionFrom, geometryTo, positionTo);
    if (BrushTransform) BrushTransform->SetPosition(From);
    // Points backwards and keeps its full length, hence the minus sign in Move. For a glide of 4
    // units at Speed 2, a 0.1 second frame moves 4 * 0.1 * 2 = 0.8.
    direction = From - To;
    totalDistance = glm::length(direction);
    // Written as a negation so that NaN is caught too.
    if (!(Speed > 0)) {
        LogSink::Warning("TraceBrushMover on '" + Name() + "': Speed " + std::to_string(Speed) +
                         " would never arrive; gliding at " + std::to_string(SlowestSpeed));
        Speed = SlowestSpeed;
    }
}

void TraceBrushMover::Move() {
    if (!isBusy) return;
    if (!MoveStarted) {
        MoveStarted = true;
        if (OnMoveStarted) OnMoveStarted();
    }
    Transform* brush = BrushTransform.Get();
    // The next piece starts where the last one ended: nothing to glide, and no 0/0 angle.
    if (!brush || totalDistance <= SameSpot) {
        // A missing brush also ends the glide, so OnMoveFinished still runs.
        Arrive();
        return;
    }
    brush->SetPosition(brush->Position() - direction * Time::DeltaTime() * Speed);
    // Measured from the start, so a step that overshoots the target still counts as arrival.
    float d = glm::length(brush->Position() - From);
    if (FollowPath) {
        Vector3 e = brush->LocalEulerAngles();
        brush->SetLocalEulerAngles({e.x, e.y, Angle * d / totalDistance});
    }
    if (d >= totalDistance) Arrive();
}

void TraceBrushMover::Arrive() {
    if (BrushTransform) BrushTransform->SetPosition(To);
    // The state is cleared before the callback, so a new glide started from OnMoveFinished is not
    // wiped out afterwards.
    MoveStarted = false;
    isBusy = false;
    if (OnMoveFinished) OnMoveFinished();
}
