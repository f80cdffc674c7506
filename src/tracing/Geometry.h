#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// One piece of a traceable figure: a straight line, a cubic Bezier curve or a dot. Its points
// are in the local frame of the figure's GeometryContainer, which lists the pieces in the order
// a child traces them. ShouldContinue: the finger may go straight on from the previous piece's
// end into this one without lifting.
class Geometry : public Component {
public:
    enum class Type : int32_t { None = 0, Line = 1, Curve = 2, Dot = 3 };

    std::string Name;
    bool ShouldContinue = false;
    Vector3 Start{-1, 0, 0};
    Vector3 End{1, 0, 0};

    virtual Type CurveType() const { return Type::None; }

    static void Reflect(ClassBuilder<Geometry>& t);
};

class Line : public Geometry {
public:
    Type CurveType() const override { return Type::Line; }
    static void Reflect(ClassBuilder<Line>& t);
};

// Control points in order: Start, StartTangent, EndTangent, End (positions, not directions).
class Curve : public Geometry {
public:
    Vector3 StartTangent{0, -1, 0};
    Vector3 EndTangent{0, 1, 0};

    Type CurveType() const override { return Type::Curve; }
    static void Reflect(ClassBuilder<Curve>& t);
};

// Completed by one tap on the brush: Start and End lie closer than the input's connect radius.
class Dot : public Geometry {
public:
    Type CurveType() const override { return Type::Dot; }
    static void Reflect(ClassBuilder<Dot>& t);
};
