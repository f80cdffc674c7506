#include "tracing/Geometry.h"

void Geometry::Reflect(ClassBuilder<Geometry>& t) {
    t.Field("Name", &Geometry::Name)
        .Field("ShouldContinue", &Geometry::ShouldContinue)
        .Field("Start", &Geometry::Start)
        .Field("End", &Geometry::End);
}
REGISTER_COMPONENT(Geometry)

void Line::Reflect(ClassBuilder<Line>& t) {
    t.Base<Geometry>();
}
REGISTER_COMPONENT(Line)

void Curve::Reflect(ClassBuilder<Curve>& t) {
    t.Base<Geometry>().Field("StartTangent", &Curve::StartTangent).Field("EndTangent", &Curve::EndTangent);
}
REGISTER_COMPONENT(Curve)

void Dot::Reflect(ClassBuilder<Dot>& t) {
    t.Base<Geometry>();
}
REGISTER_COMPONENT(Dot)
