#pragma once
#include "platform/core/FieldCodec.h"

// Motor of a wheel or hinge joint. The speed is in degrees per second; negative turns clockwise,
// which rolls a wheel to the right.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
    bool operator==(const JointMotor2D&) const = default;
};

// Spring of a wheel joint along the world angle `angle` (degrees; 90 is straight up). A zero
// frequency makes the suspension rigid.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    float angle = 90;
    bool operator==(const JointSuspension2D&) const = default;
};

// Hinge limits in degrees, relative to the angle the two bodies had when the joint was made.
struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
    bool operator==(const JointAngleLimits2D&) const = default;
};

// In content: { "motorSpeed": -400, "maxMotorTorque": 500 } and so on; missing members keep
// their defaults.
template <>
struct FieldCodec<JointMotor2D> {
    static bool Read(const Json& j, JointMotor2D& out, LoadContext& ctx);
};
template <>
struct FieldCodec<JointSuspension2D> {
    static bool Read(const Json& j, JointSuspension2D& out, LoadContext& ctx);
};
template <>
struct FieldCodec<JointAngleLimits2D> {
    static bool Read(const Json& j, JointAngleLimits2D& out, LoadContext& ctx);
};
