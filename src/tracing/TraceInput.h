#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "tracing/GeometryContainer.h"
#include "tracing/TraceBrushMoverBase.h"

class Camera;
class Geometry;
class TracePainter;

// One finger traces a figure: it presses on the brush and drags it, and the brush follows only
// along the figure, in order, point by point; the painter reveals the picture behind it. At
// the end of a piece the finger goes straight on (the next piece continues the stroke) or lets
// go while the brush glides to the next piece's start, where the child presses again.
//
// The mouse reaches this as a finger (the engine folds its left button into the touches), so
// every press is seen once.
class TraceInput : public Component {
public:
    enum class Move : int32_t { Forward = 0, Backward = 1 };
    static constexpr float Eps = 0.00001f;
    static constexpr int MaxIterationsCount = 256;

    Ref<::Camera> Camera;
    Ref<::TracePainter> TracePainter;
    Ref<::GeometryContainer> GeometryContainer;
    Ref<TraceBrushMoverBase> BrushMover;
    Move MoveDirection = Move::Forward;
    float ConnectRadius = 0.1f;
    float BreakRange = -1;
    bool UpdateOnDown = false;
    bool rotateBrush = true;

    ::Event<> OnBrake;
    ::Event<Geometry*> OnGeometryStart;
    ::Event<Geometry*> OnGeometryFinish;
    ::Event<Geometry*> OnGeometryCancel;
    ::Event<Geometry*> OnAllGeometryFinish;
    ::Event<float> OnProgress;

    void Start() override;
    void Update() override;

    void SetProgress(int geometry, int point);
    void SetBrushPosition();
    void InitRanges();
    // The share of the figure's length the brush has covered, 0..1.
    float Progress();

    int GeometryIndex() const { return geometryIndex; }
    int PointIndex() const { return pointIndex; }
    bool Finished() const { return finished; }
    bool DragStarted() const { return dragStarted; }
    int FingerId() const { return fingerId; }
    Geometry* CurrentGeometry() const;

    static void Reflect(ClassBuilder<TraceInput>& t);

private:
    const std::vector<GeometryData>* Segments() const;
    const std::vector<Vector3>& PointsOf(int geometry) const;
    Vector3 CurrentPoint() const;
    Vector3 NextPoint() const;
    Vector3 PreviousPoint() const;
    int LastPointIndex() const;
    int LastGeometryIndex() const;
    bool FigureFinished() const { return pointIndex >= LastPointIndex(); }
    bool AllFinished() const;

    Vector2 PointerPosition(Vector2 screen) const;
    Vector3 BrushPosition() const;
    void PutBrush(Vector3 p);
    void ApplyBrushAngle();
    void ApplyMoverAngle();

    void DownStep();
    void DotStep();
    void SingleUpdateStep(Vector3 p);
    void PressStep();
    void UpStep();
    bool PathCheck(Vector2 target, Vector3& p);
    bool ForwardMove(Vector2 target, Vector3& p);
    bool BackwardMove(Vector2 target, Vector3& p);
    void Queue();

    std::vector<Vector2> drawPositions;
    Vector2 clickPosition{0, 0};
    Vector2 dragOffset{0, 0};
    Move previousMoveForward = Move::Forward;
    std::vector<GeometryRange> geometryRanges;
    bool rangesInited = false;
    int rangesVersion = -1;
    bool finished = false;
    bool dragStarted = false;
    int geometryIndex = 0;
    int pointIndex = 0;
    int fingerId = -1;
};
