/*
 * Creates tweens for plain values, transforms and anchored positions. The public functions check
 * their target, then choose a getter and setter pair and pass it to a shared builder, which fills
 * in a tween object and gives it to Adopt in exchange for a handle. Nothing is animated or read
 * from the target at that point; the tween only stores the two functions. Bad arguments give an
 * empty handle instead of a tween. Transform lambdas capture bare pointers, so the builders also
 * record the transform as the tween's target.
 */
#include "platform/anim/Tween.h"

#include <algorithm>

#include "platform/anim/OffsetTween.h"
#include "platform/anim/SequenceCore.h"
#include "platform/anim/ValueTween.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace tween_detail;

namespace {
// Common end of the value tweens. The getter is stored and not called here, so changes made to the
// property before the tween starts still count.
template <class T>
TweenHandle Make(Object* target, std::function<T()> get, std::function<void(const T&)> set, T end,
                 float duration, bool angles = false) {
    auto t = std::make_unique<ValueTween<T>>();
    t->target = Ref<Object>(target);
    // Remembers that there was a target at all, so a tween made without one can be told from one
    // whose target has since gone.
    t->bound = target != nullptr;
    // A negative duration counts as zero.
    t->duration = std::max(duration, 0.f);
    t->get = std::move(get);
    t->set = std::move(set);
    t->end = end;
    t->shortestAngles = angles;
    return TweenHandle(Adopt(std::move(t)));
}

// The functions come in by reference and are moved out only once both are known to be set. The
// extra lambda adapts a setter taking its value by copy to the const reference that ValueTween
// expects.
template <class T>
TweenHandle MakeTo(Object* target, std::function<T()>& get, std::function<void(T)>& set, T end,
                   float duration) {
    if (!get || !set) {
        LogSink::Warning("Tween::To needs a getter and a setter");
        return {};
    }
    return Make<T>(
        target, std::move(get), [s = std::move(set)](const T& v) { s(v); }, end, duration);
}

// True means the caller must stop: the warning is already logged under the name given in `what`.
bool Missing(const void* p, const char* what) {
    if (p) return false;
    LogSink::Warning(std::string("Tween::") + what + ": no target");
    return true;
}

// One axis of a vector property, the other axes as they are at each write.
template <class Get, class Put>
TweenHandle Axis(Transform* t, int axis, float end, float duration, Get get, Put put) {
    // The whole vector is read again at each write and one component replaced. This lets MoveX and
    // MoveY run together on one transform; a vector remembered from the start would undo the other
    // tween's progress.
    return Make<float>(
        t, [t, axis, get] { return (t->*get)()[axis]; },
        [t, axis, get, put](const float& v) {
            Vector3 p = (t->*get)();
            p[axis] = v;
            (t->*put)(p);
        },
        end, duration);
}

// RotateMode::Fast switches on the tween's shortestAngles flag; other modes leave it off. `local`
// chooses between the parent-relative and the world angles.
TweenHandle Euler(Transform* t, Vector3 end, float duration, RotateMode mode, bool local) {
    if (local)
        return Make<Vector3>(
            t, [t] { return t->LocalEulerAngles(); }, [t](const Vector3& e) { t->SetLocalEulerAngles(e); },
            end, duration, mode == RotateMode::Fast);
    return Make<Vector3>(
        t, [t] { return t->EulerAngles(); }, [t](const Vector3& e) { t->SetEulerAngles(e); }, end, duration,
        mode == RotateMode::Fast);
}

TweenHandle EulerZ(Transform* t, float end, float duration, RotateMode mode, bool local) {
    // Getter and setter must come from the same space, since the write below reads all the angles,
    // changes z and puts them back.
    auto get = local ? &Transform::LocalEulerAngles : &Transform::EulerAngles;
    auto put = local ? &Transform::SetLocalEulerAngles : &Transform::SetEulerAngles;
    return Make<float>(
        t, [t, get] { return (t->*get)().z; },
        [t, get, put](const float& z) {
            Vector3 e = (t->*get)();
            e.z = z;
            (t->*put)(e);
        },
        end, duration, mode == RotateMode::Fast);
}

// Fills in what punches and shakes share. It takes the concrete type by template, and
// OffsetTween::Startup later calls `get` for the value to wobble around.
template <class Offset>
TweenHandle Wobble(Transform* t, std::unique_ptr<Offset> w, float duration, Vector3 (Transform::*get)() const,
                   void (Transform::*put)(Vector3)) {
    w->target = Ref<Object>(t);
    w->bound = true;
    w->duration = std::max(duration, 0.f);
    w->get = [t, get] { return (t->*get)(); };
    w->set = [t, put](const Vector3& v) { (t->*put)(v); };
    return TweenHandle(Adopt(std::move(w)));
}

TweenHandle Punch(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
                  Vector3 (Transform::*get)() const, void (Transform::*put)(Vector3)) {
    auto p = std::make_unique<PunchTween>();
    p->punch = punch;
    // The count follows from the duration: vibrato 10 over 0.5 s makes 5 half swings, and very
    // short punches still get 2.
    p->swings = SwingCount(vibrato, duration);
    p->elasticity = std::clamp(elasticity, 0.f, 1.f);
    return Wobble(t, std::move(p), duration, get, put);
}

TweenHandle Shake(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                  ShakeRandomness mode, Vector3 (Transform::*get)() const, void (Transform::*put)(Vector3)) {
    auto s = std::make_unique<ShakeTween>();
    s->strength = strength;
    s->swings = SwingCount(vibrato, duration);
    // At 0 degrees each swing goes straight back the way it came; at 180 it may turn to any side.
    s->randomness = std::clamp(randomness, 0.f, 180.f);
    s->fadeOut = fadeOut;
    s->mode = mode;
    return Wobble(t, std::move(s), duration, get, put);
}
}  // namespace

namespace Tween {

// Overloads for concrete types let callers pass plain lambdas; a template could not deduce T from
// a lambda for a std::function<T()> parameter.
TweenHandle To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
               float duration) {
    return MakeTo<float>(target, get, set, end, duration);
}
TweenHandle To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
               float duration) {
    return MakeTo<Vector2>(target, get, set, end, duration);
}
TweenHandle To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
               float duration) {
    return MakeTo<Vector3>(target, get, set, end, duration);
}
TweenHandle To(Object* target, std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end,
               float duration) {
    return MakeTo<Vector4>(target, get, set, end, duration);
}
TweenHandle To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
               float duration) {
    return MakeTo<Color>(target, get, set, end, duration);
}

// Keeps the bare field pointer, so the field must stay valid while the tween lives. It should
// belong to `target`, as a null target leaves the tween unbound.
TweenHandle Float(Object* target, float* field, float end, float duration) {
    if (Missing(field, "Float")) return {};
    return Make<float>(
        target, [field] { return *field; }, [field](const float& v) { *field = v; }, end, duration);
}

// Runs between two given numbers and reports through the callback. The getter returns the constant
// `from`, so no property is read. Without a callback the empty handle comes back with no warning.
TweenHandle Float(Object* target, float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) return {};
    return Make<float>(
        target, [from] { return from; }, [fn = std::move(onValue)](const float& v) { fn(v); }, to, duration);
}

// World position as a whole vector: each write sets x, y and z, so a single-axis tween running
// beside it competes for its axis.
TweenHandle Move(Transform* t, Vector3 end, float duration) {
    if (Missing(t, "Move")) return {};
    return Make<Vector3>(
        t, [t] { return t->Position(); }, [t](const Vector3& p) { t->SetPosition(p); }, end, duration);
}
// The null check has to come first because Axis captures the pointer unchecked; the numbers 0, 1
// and 2 select x, y and z.
TweenHandle MoveX(Transform* t, float end, float d) {
    return Missing(t, "MoveX") ? TweenHandle{}
                               : Axis(t, 0, end, d, &Transform::Position, &Transform::SetPosition);
}
TweenHandle MoveY(Transform* t, float end, float d) {
    return Missing(t, "MoveY") ? TweenHandle{}
                               : Axis(t, 1, end, d, &Transform::Position, &Transform::SetPosition);
}
TweenHandle MoveZ(Transform* t, float end, float d) {
    return Missing(t, "MoveZ") ? TweenHandle{}
                               : Axis(t, 2, end, d, &Transform::Position, &Transform::SetPosition);
}

// The same as Move but relative to the parent, so a moving parent carries the transform along
// during the tween.
TweenHandle LocalMove(Transform* t, Vector3 end, float duration) {
    if (Missing(t, "LocalMove")) return {};
    return Make<Vector3>(
        t, [t] { return t->LocalPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); }, end,
        duration);
}
TweenHandle LocalMoveX(Transform* t, float end, float d) {
    if (Missing(t, "LocalMoveX")) return {};
    return Axis(t, 0, end, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
TweenHandle LocalMoveY(Transform* t, float end, float d) {
    if (Missing(t, "LocalMoveY")) return {};
    return Axis(t, 1, end, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
TweenHandle LocalMoveZ(Transform* t, float end, float d) {
    if (Missing(t, "LocalMoveZ")) return {};
    return Axis(t, 2, end, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

TweenHandle Scale(Transform* t, Vector3 end, float duration) {
    if (Missing(t, "Scale")) return {};
    return Make<Vector3>(
        t, [t] { return t->LocalScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, end, duration);
}
// One factor for three axes: 2 becomes the end scale (2, 2, 2), whatever proportions the transform
// starts with.
TweenHandle Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3(uniform), duration);
}
// Other axes keep the scale they have at each write, so stretching x can run beside a separate
// tween of y.
TweenHandle ScaleX(Transform* t, float end, float d) {
    return Missing(t, "ScaleX") ? TweenHandle{}
                                : Axis(t, 0, end, d, &Transform::LocalScale, &Transform::SetLocalScale);
}
TweenHandle ScaleY(Transform* t, float end, float d) {
    return Missing(t, "ScaleY") ? TweenHandle{}
                                : Axis(t, 1, end, d, &Transform::LocalScale, &Transform::SetLocalScale);
}
TweenHandle ScaleZ(Transform* t, float end, float d) {
    return Missing(t, "ScaleZ") ? TweenHandle{}
                                : Axis(t, 2, end, d, &Transform::LocalScale, &Transform::SetLocalScale);
}

// Animates all three world angles; the overload with a single number turns about z and leaves x
// and y as they are at each write.
TweenHandle Rotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return Missing(t, "Rotate") ? TweenHandle{} : Euler(t, euler, d, mode, false);
}
TweenHandle Rotate(Transform* t, float z, float d, RotateMode mode) {
    return Missing(t, "Rotate") ? TweenHandle{} : EulerZ(t, z, d, mode, false);
}
// The final `true` selects the parent-relative angles; otherwise this is the same path as Rotate.
TweenHandle LocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return Missing(t, "LocalRotate") ? TweenHandle{} : Euler(t, euler, d, mode, true);
}
TweenHandle LocalRotate(Transform* t, float z, float d, RotateMode mode) {
    return Missing(t, "LocalRotate") ? TweenHandle{} : EulerZ(t, z, d, mode, true);
}

// Punches act on local values, so the wobble rides along with a moving parent. Each write is the
// remembered start plus an offset, which means other changes to the local position are overwritten
// while the punch runs.
TweenHandle PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    if (Missing(t, "PunchPosition")) return {};
    return Punch(t, punch, d, vibrato, elasticity, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
TweenHandle PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    if (Missing(t, "PunchScale")) return {};
    return Punch(t, punch, d, vibrato, elasticity, &Transform::LocalScale, &Transform::SetLocalScale);
}
// The punch is in Euler degrees here, added to the local angles component by component.
TweenHandle PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    if (Missing(t, "PunchRotation")) return {};
    return Punch(t, punch, d, vibrato, elasticity, &Transform::LocalEulerAngles,
                 &Transform::SetLocalEulerAngles);
}

TweenHandle ShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut, ShakeRandomness mode) {
    if (Missing(t, "ShakePosition")) return {};
    return Shake(t, d, strength, vibrato, randomness, fadeOut, mode, &Transform::LocalPosition,
                 &Transform::SetLocalPosition);
}
// A single strength shakes in the x and y plane. With z at 0, ShakeTween takes its two-axis path.
TweenHandle ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut,
                          ShakeRandomness mode) {
    return ShakePosition(t, d, Vector3(strength, strength, 0), vibrato, randomness, fadeOut, mode);
}
TweenHandle ShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut, ShakeRandomness mode) {
    if (Missing(t, "ShakeRotation")) return {};
    return Shake(t, d, strength, vibrato, randomness, fadeOut, mode, &Transform::LocalEulerAngles,
                 &Transform::SetLocalEulerAngles);
}
// A single strength turns about z only, so ShakeTween takes its one-axis path and alternates
// sides.
TweenHandle ShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut,
                          ShakeRandomness mode) {
    return ShakeRotation(t, d, Vector3(0, 0, strength), vibrato, randomness, fadeOut, mode);
}

TweenHandle AnchorMove(const AnchoredTarget& a, Vector2 end, float duration) {
    if (!a.get || !a.set)
        return LogSink::Warning("Tween::AnchorMove needs a getter and a setter"), TweenHandle{};
    // Both functions are copied out of `a`, so the AnchoredTarget may be a temporary.
    return Make<Vector2>(
        a.target, a.get, [s = a.set](const Vector2& v) { s(v); }, end, duration);
}

// The two-dimensional counterpart of Axis, with std::function accessors in place of member
// pointers.
static TweenHandle AnchorAxis(const AnchoredTarget& a, int axis, float end, float duration) {
    if (!a.get || !a.set)
        return LogSink::Warning("Tween::AnchorMove needs a getter and a setter"), TweenHandle{};
    return Make<float>(
        a.target, [g = a.get, axis] { return g()[axis]; },
        [g = a.get, s = a.set, axis](const float& v) {
            // Reading the point afresh keeps the other coordinate current, so AnchorMoveX and
            // AnchorMoveY can run together.
            Vector2 p = g();
            p[axis] = v;
            s(p);
        },
        end, duration);
}
TweenHandle AnchorMoveX(const AnchoredTarget& a, float end, float d) {
    return AnchorAxis(a, 0, end, d);
}
TweenHandle AnchorMoveY(const AnchoredTarget& a, float end, float d) {
    return AnchorAxis(a, 1, end, d);
}

TweenSequence Sequence() {
    // The sequence is adopted while still empty. Items have to be added before it starts, since
    // SequenceCore refuses them afterwards.
    return TweenSequence(Adopt(std::make_unique<SequenceCore>()));
}

}  // namespace Tween
