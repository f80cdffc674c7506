/*
 * Registers the fields of the figure pieces by name; Line, Curve and Dot build on Geometry's
 * registration, and Curve adds its two control points.
 */
#include "tracing/Geometry.h"

void Geometry::Reflect(ClassBuilder<Geometry>& t) {
    t.Field("Name", &Geometry::Name)
        .Field("ShouldContinue", &Geometry::ShouldContinue)
        .Field("Start", &Geometry::Start)
        .Field("End", &Geometry::End);
}

void Line::Reflect(ClassBuilder<Line>& t) {
    t.Base<Geometry>();
}

void Curve::Reflect(ClassBuilder<Curve>& t) {
    t.Base<Geometry>().Field("StartTangent", &Curve::StartTangent).Field("EndTangent", &Curve::EndTangent);
}

void Dot::Reflect(ClassBuilder<Dot>& t) {
    t.Base<Geometry>();
}
