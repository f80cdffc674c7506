/*
 * Watches the canvas scale and the figure's position every frame and rebuilds the figure when
 * either changes. Update works in a fixed order: scale, points, filler, brush. A small helper also
 * assigns the main camera to a canvas that has none.
 */
#include "tracing/TraceCanvasScaler.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "tracing/GeometryContainer.h"
#include "tracing/TraceFiller.h"
#include "tracing/TraceInput.h"

void TraceCanvasScaler::Reflect(ClassBuilder<TraceCanvasScaler>& t) {
    t.Field("Canvas", &TraceCanvasScaler::Canvas)
        .Field("Container", &TraceCanvasScaler::Container)
        .Field("Input", &TraceCanvasScaler::Input)
        .Field("Filler", &TraceCanvasScaler::Filler)
        .Field("PixelsPerUnit", &TraceCanvasScaler::PixelsPerUnit);
}

namespace {
// Compares squared lengths, so differences below about 0.00001 units count as no change.
bool Same(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return glm::dot(d, d) < 0.0000000001f;
}
}  // namespace

void TraceCanvasScaler::OnEnable() {
    // With the remembered values at zero, any canvas scale other than zero looks new, so the first
    // Update after enabling rebuilds the figure.
    previousCanvasScale = previousGeometryPosition = Vector3(0);
}

void TraceCanvasScaler::OnDisable() {
    previousCanvasScale = previousGeometryPosition = Vector3(0);
}

void TraceCanvasScaler::Update() {
    if (!Canvas || !Container) return;
    const Vector3 canvasScale = Canvas->GetTransform()->LocalScale();
    const Vector3 position = Container->GetTransform()->Position();
    if (Same(canvasScale, previousCanvasScale) && Same(position, previousGeometryPosition)) return;
    previousCanvasScale = canvasScale;
    previousGeometryPosition = position;
    // The scale goes first because the points are rebuilt under it.
    GetTransform()->SetLocalScale(canvasScale * PixelsPerUnit);
    Container->UpdateSegmentsData = false;
    Container->UpdateSegments();
    if (Filler)
        Filler->Init();
    else
        LogSink::Warning("Can't find TraceFiller Component!");
    if (Input)
        Input->SetBrushPosition();
    else
        LogSink::Warning("Can't find TraceInput Component!");
}

void TraceCanvasHelper::Awake() {
    // A camera already assigned is kept.
    if (auto* canvas = GetComponent<::Canvas>(); canvas && !canvas->worldCamera)
        canvas->worldCamera = Camera::Main();
}
