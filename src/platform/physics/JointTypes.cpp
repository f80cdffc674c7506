/*
 * Reads the joint settings structs from JSON objects through one shared member reader, which each
 * codec gives its names and target floats.
 */
#include "platform/physics/JointTypes.h"

#include <initializer_list>
#include <utility>

namespace {
using Member = std::pair<const char*, float*>;

// Carries on after a bad member so that one load reports them all. Good members are still written
// when the result is false: { "min": -30, "mx": 40 } sets min, reports mx and leaves max as it
// was.
bool ReadMembers(const Json& j, std::initializer_list<Member> members, LoadContext& ctx) {
    // The comma runs Error first, then returns false; nothing in the target has been touched.
    if (!j.IsObject()) return ctx.Error(j, std::string("expected an object, found ") + j.TypeName()), false;
    bool ok = true;
    for (const auto& [key, value] : j.Members()) {
        float* target = nullptr;
        for (const Member& m : members)
            if (key == m.first) target = m.second;
        if (!target) {
            ctx.Error(value, "unknown member '" + key + "'");
            ok = false;
        } else if (!value.IsNumber()) {
            ctx.Error(value, "'" + key + "': expected a number, found " + value.TypeName());
            ok = false;
        } else {
            *target = static_cast<float>(value.AsNumber());
        }
    }
    return ok;
}
}  // namespace

bool FieldCodec<JointMotor2D>::Read(const Json& j, JointMotor2D& out, LoadContext& ctx) {
    return ReadMembers(j, {{"motorSpeed", &out.motorSpeed}, {"maxMotorTorque", &out.maxMotorTorque}}, ctx);
}

bool FieldCodec<JointSuspension2D>::Read(const Json& j, JointSuspension2D& out, LoadContext& ctx) {
    return ReadMembers(
        j, {{"dampingRatio", &out.dampingRatio}, {"frequency", &out.frequency}, {"angle", &out.angle}}, ctx);
}

bool FieldCodec<JointAngleLimits2D>::Read(const Json& j, JointAngleLimits2D& out, LoadContext& ctx) {
    return ReadMembers(j, {{"min", &out.min}, {"max", &out.max}}, ctx);
}
