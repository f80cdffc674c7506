#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/VirtualFinger.h"
#include "support/Harness.h"
#include "tracing/Geometry.h"
#include "tracing/GeometryContainer.h"
#include "tracing/TraceBrushMover.h"
#include "tracing/TraceFiller.h"
#include "tracing/TraceInput.h"
#include "tracing/TracePainter.h"

// A figure built in code, in a scene with a camera, so a test finger traces it through real
// touches: a 400 x 400 pixel picture (4 x 4 units at the origin), a brush of 0.2 units with a
// 0.4 hit area, the painter on the CPU mask, and the input. Pieces are added before Build(),
// which wakes everything and steps one frame. What the input raises is written into `events`:
//   "start 1", "finish 1", "cancel 2", "all 2", "brake" (pieces by their 1-based order).
struct TraceFixture {
    struct Options {
        bool mover = false;
        float moverSpeed = 2;
        TraceInput::Move direction = TraceInput::Move::Forward;
        float breakRange = -1;
        TracePainter::Quality quality = TracePainter::Quality::High;
    };

    TraceFixture();
    explicit TraceFixture(Options options);

    Line* AddLine(Vector2 a, Vector2 b, bool continues = false);
    Curve* AddCurve(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, bool continues = false);
    Dot* AddDot(Vector2 p, bool continues = false);
    void Build();

    // The finger, one frame per call, at world points.
    void Down(Vector2 p);
    void Move(Vector2 p);
    void Up(Vector2 p);
    // Down on the brush, through `points` one frame each (lifting at the end when asked).
    void Drag(const std::vector<Vector2>& points, bool lift = true);
    std::vector<std::string> TakeEvents();

    Vector2 Brush() const;
    int CoveredMaskPixels() const;

    std::vector<std::string> events;
    float lastProgress = -1;
    int progressEvents = 0;
    Harness h;
    VirtualFinger finger;
    Options options;
    SceneObject* root = nullptr;
    SceneObject* pieces = nullptr;
    GeometryContainer* container = nullptr;
    TracePainter* painter = nullptr;
    TraceInput* input = nullptr;
    TraceBrushMover* mover = nullptr;
    TraceFiller* filler = nullptr;
    std::vector<Geometry*> order;
};
