#pragma once
#include "tracing/TraceBrushMoverBase.h"

// A glide at a steady pace: every glide takes 1 / Speed seconds, however long it is.
class TraceBrushMover : public TraceBrushMoverBase {
public:
    float Speed = 1;

    void StartMove(Geometry* geometryFrom, Vector3 positionFrom, Geometry* geometryTo,
                   Vector3 positionTo) override;
    void Move() override;

    static void Reflect(ClassBuilder<TraceBrushMover>& t);

private:
    void Arrive();

    Vector3 direction{0, 0, 0};
    float totalDistance = 0;
};
