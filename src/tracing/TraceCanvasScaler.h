#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas;
class GeometryContainer;
class TraceFiller;
class TraceInput;

// Keeps a figure that lives on a UI canvas in step with it: whenever the canvas scale or the
// figure's position changes, the figure takes the canvas scale, its points are rebuilt, and the
// filler and the brush are put back on them in the same frame.
class TraceCanvasScaler : public Component {
public:
    Ref<::Canvas> Canvas;
    Ref<GeometryContainer> Container;
    Ref<TraceInput> Input;
    Ref<TraceFiller> Filler;
    float PixelsPerUnit = 100;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(ClassBuilder<TraceCanvasScaler>& t);

private:
    Vector3 previousCanvasScale{0, 0, 0};
    Vector3 previousGeometryPosition{0, 0, 0};
};

// Gives a camera-less canvas on its object the main camera.
class TraceCanvasHelper : public Component {
public:
    void Awake() override;
    static void Reflect(ClassBuilder<TraceCanvasHelper>&) {}
};
