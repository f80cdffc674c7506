#pragma once
#include <functional>

#include "platform/anim/Ease.h"
#include "platform/anim/TweenHandle.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

// Tweens: fire-and-forget animations of one value towards an end value over a duration.
//
//     Tween::Move(hand, target, 0.5f).SetEase(Ease::OutBack).OnComplete([=] { ... });
//     Tween::Scale(icon, 1.2f, 0.25f).SetLoops(2, LoopType::Yoyo);
//     Tween::PunchRotation(cell, {0, 0, 30}, 0.5f, 10, 5).SetEase("InOutSine");
//     TweenSequence s = Tween::Sequence();
//     s.Append(Tween::LocalMove(panel, up, 0.3f)).Join(Tween::Fade(bg, 0.6f, 0.3f)).AppendCallback(done);
//     Tweens::Kill(hand);  // every tween of the hand, stopped where it is
//
// Typed forms for other components live beside this one: UITweens.h (anchored positions, image,
// label and canvas-group fades), RenderTweens.h (sprite and text renderer fades), AudioTweens.h
// (volume).
//
// Semantics to rely on:
// - Every tween is bound to a target object (the transform, renderer, group or source it
//   changes, or the one given to To / SetTarget) and dies with it, silently, without callbacks.
//   Tweens keep moving inactive objects.
// - The start value is read when the tween starts (after its delay; inside a sequence, when the
//   playhead first reaches it). SetRelative makes the end value an offset from that start.
// - The default easing is OutQuad (sequences: Linear). Durations are seconds of game time;
//   SetUpdate(true) uses unscaled time. A tween of duration 0 applies at the next tween update
//   at the latest and still fires its completion. The end value is written exactly.
// - Several tweens may drive one property; all of them write each frame, the newest last.
// - Callbacks: OnStart (first update after the delay), OnUpdate (every update), OnComplete.
//   Completions of one frame run in creation order; a tween created in a callback starts moving
//   the next frame. A throwing callback is logged and the others still run.
// - Tweens::Kill(target) finds a target's tweens also inside sequences (a scene object stands
//   for its components). Kill without complete and Tweens::KillAll run no callback at all;
//   Kill(target, true) and Complete() jump to the end as if the rest had played in one step.
// - Punches and shakes wobble the local value around where it starts and end exactly on it. Vibrato is swings
//   per second (at least two swings in all); a punch's elasticity (clamped to 0..1) is how far it
//   swings back past the start; a shake's randomness is how many degrees each swing may stray
//   from straight back, fadeOut shrinks the swings towards the end. Shakes draw from core/Random.
// - Rotations take Euler degrees. RotateMode::Fast turns each axis the short way (350 -> 10 is
//   +20); FastBeyond360 takes the difference as given (0 -> 720 turns twice).
// - The handles (TweenHandle, TweenSequence) are small weak values: keep them to Kill or
//   Complete a tween later; they read inactive once it is gone.
enum class RotateMode { Fast, FastBeyond360 };

namespace Tween {

// Any value through a getter and a setter, bound to `target` (may be null for a tween that
// touches nothing that can die). Float, Vector2, Vector3, Vector4 and Color.
TweenHandle To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
               float duration);
TweenHandle To(Object* target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
               float duration);
TweenHandle To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
               float duration);
TweenHandle To(Object* target, std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end,
               float duration);
TweenHandle To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
               float duration);

// A float field of `target` (a component's speed, say).
TweenHandle Float(Object* target, float* field, float end, float duration);
// From `from` to `to`, handing each value to `onValue`.
TweenHandle Float(Object* target, float from, float to, float duration, std::function<void(float)> onValue);

// Position: world, local, or one axis of either.
TweenHandle Move(Transform* t, Vector3 end, float duration);
TweenHandle MoveX(Transform* t, float end, float duration);
TweenHandle MoveY(Transform* t, float end, float duration);
TweenHandle MoveZ(Transform* t, float end, float duration);
TweenHandle LocalMove(Transform* t, Vector3 end, float duration);
TweenHandle LocalMoveX(Transform* t, float end, float duration);
TweenHandle LocalMoveY(Transform* t, float end, float duration);
TweenHandle LocalMoveZ(Transform* t, float end, float duration);

// Local scale: as a vector, uniformly, or one axis.
TweenHandle Scale(Transform* t, Vector3 end, float duration);
TweenHandle Scale(Transform* t, float uniform, float duration);
TweenHandle ScaleX(Transform* t, float end, float duration);
TweenHandle ScaleY(Transform* t, float end, float duration);
TweenHandle ScaleZ(Transform* t, float end, float duration);

// Rotation in Euler degrees, world or local; the float forms turn about z alone.
TweenHandle Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle Rotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);

// Punches of the local position, scale or Euler rotation by `punch`.
TweenHandle PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);

// Shakes of the local position or Euler rotation. A float strength shakes a position in x and y
// and a rotation about z alone.
TweenHandle ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true,
                          ShakeRandomness mode = ShakeRandomness::Full);
TweenHandle ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true,
                          ShakeRandomness mode = ShakeRandomness::Full);
TweenHandle ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true,
                          ShakeRandomness mode = ShakeRandomness::Full);
TweenHandle ShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true,
                          ShakeRandomness mode = ShakeRandomness::Full);

// A UI rectangle's anchored position, through an accessor pair (see AnchoredTweens.h for the
// RectTransform forms).
struct AnchoredTarget {
    Object* target = nullptr;
    std::function<Vector2()> get;
    std::function<void(Vector2)> set;
};
TweenHandle AnchorMove(const AnchoredTarget& t, Vector2 end, float duration);
TweenHandle AnchorMoveX(const AnchoredTarget& t, float end, float duration);
TweenHandle AnchorMoveY(const AnchoredTarget& t, float end, float duration);

// An empty sequence, to fill with Append, Join, Insert and callbacks.
TweenSequence Sequence();

}  // namespace Tween
