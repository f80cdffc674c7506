/*
 * Registers the tracing components with ClassDB, each under a string equal to its class name. That
 * string is what content writes in its "type" field, as in the TracePainter example, so changing
 * one breaks the content that uses it.
 */
#include "tracing/TracingTypes.h"

#include "platform/core/ClassDB.h"
#include "tracing/Background.h"
#include "tracing/Geometry.h"
#include "tracing/GeometryContainer.h"
#include "tracing/TraceBrushMover.h"
#include "tracing/TraceBrushMoverBase.h"
#include "tracing/TraceCanvasScaler.h"
#include "tracing/TraceDemo.h"
#include "tracing/TraceFigureGame.h"
#include "tracing/TraceFiller.h"
#include "tracing/TraceInput.h"
#include "tracing/TracePainter.h"
#include "tracing/TracingActivity.h"
#include "tracing/TracingAutoplay.h"

// Define takes the type and the name separately, so a class can be renamed in code while its
// string stays as content knows it. A new component needs its header included above and its own
// line here.
void RegisterTracingTypes() {
    ClassDB::Define<Geometry>("Geometry");
    ClassDB::Define<Line>("Line");
    ClassDB::Define<Curve>("Curve");
    ClassDB::Define<Dot>("Dot");
    ClassDB::Define<GeometryContainer>("GeometryContainer");
    ClassDB::Define<TraceBrushMover>("TraceBrushMover");
    ClassDB::Define<TraceBrushMoverBase>("TraceBrushMoverBase");
    ClassDB::Define<TraceCanvasScaler>("TraceCanvasScaler");
    ClassDB::Define<TraceCanvasHelper>("TraceCanvasHelper");
    ClassDB::Define<Background>("Background");
    ClassDB::Define<TraceDemo>("TraceDemo");
    ClassDB::Define<TraceFigureGame>("TraceFigureGame");
    ClassDB::Define<TraceFiller>("TraceFiller");
    ClassDB::Define<TraceInput>("TraceInput");
    ClassDB::Define<TracePainter>("TracePainter");
    ClassDB::Define<TracingActivity>("TracingActivity");
    ClassDB::Define<TracingAutoplay>("TracingAutoplay");
}
