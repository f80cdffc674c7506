/*
 * Answers a press with a short movement, a sound and a temporary sprite. The first React saves the
 * resting pose; each one stops the tweens left from the one before and puts the moved values back,
 * so quick taps do not add up. The movement applies to target if one is set, while the sprite is
 * always swapped on this object's own image. A timed call to RestoreSprite ends the swap.
 */
#include "shell/home/TapReaction.h"

#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"

void TapReaction::Reflect(ClassBuilder<TapReaction>& t) {
    t.Field("sound", &TapReaction::sound)
        .Field("motion", &TapReaction::motion)
        .Field("strength", &TapReaction::strength)
        .Field("duration", &TapReaction::duration)
        .Field("target", &TapReaction::target)
        .Field("tappedSprite", &TapReaction::tappedSprite)
        .Field("tappedSeconds", &TapReaction::tappedSeconds)
        .Method("React", &TapReaction::React)
        .Method("RestoreSprite", &TapReaction::RestoreSprite);
}

void TapReaction::Awake() {
    // Taken before a tap can swap the picture, so RestoreSprite returns to the sprite the image
    // had on waking.
    if (auto* image = GetComponent<UIImage>()) _restSprite = image->sprite;
}

Transform* TapReaction::Moved() const {
    Transform* t = target.Get();
    return t ? t : GetTransform();
}

void TapReaction::OnPointerDown(PointerEventData& e) {
    // A press that landed on a child object has a different raw target and gets no answer here.
    if (e.rawPointerPress.Get() != Owner()) return;
    React();
}

void TapReaction::React() {
    Transform* t = Moved();
    // Saved only once: reading the pose again during a punch would make a half-finished movement
    // the new rest.
    if (!_restSaved) {
        _restScale = t->LocalScale();
        _restPosition = t->LocalPosition();
        _restEuler = t->LocalEulerAngles();
        _restSaved = true;
    }
    // Only this answer's own movement is undone; another tween on the same picture (a zoom, an
    // entrance) keeps running.
    for (auto& h : _moves) h.Kill();
    _moves.clear();
    // Each motion puts back only what it moves, so the phone wiggles while it zooms.
    if (motion == TapMotion::Squash || motion == TapMotion::Bounce) t->SetLocalScale(_restScale);
    if (motion == TapMotion::Bounce) t->SetLocalPosition(_restPosition);
    if (motion == TapMotion::Wiggle || motion == TapMotion::Spin) t->SetLocalEulerAngles(_restEuler);
    // Strength scales the punches only. At 0.5 a wiggle swings 7 degrees instead of 14, but a spin
    // still makes one full turn.
    const float s = strength;
    switch (motion) {
        case TapMotion::Squash:
            _moves.push_back(Tween::PunchScale(t, Vector3{0.18f * s, 0.18f * s, 0}, duration, 6, 0.6f));
            break;
        case TapMotion::Wiggle:
            _moves.push_back(Tween::PunchRotation(t, Vector3{0, 0, 14.f * s}, duration, 6, 0.6f));
            break;
        case TapMotion::Bounce:
            _moves.push_back(Tween::PunchPosition(t, Vector3{0, 36.f * s, 0}, duration, 2, 0.4f));
            _moves.push_back(Tween::PunchScale(t, Vector3{0.1f * s, 0.1f * s, 0}, duration, 4, 0.5f));
            break;
        case TapMotion::Spin:
            // FastBeyond360 is needed for the full turn, since the shortest way to an angle 360
            // degrees off is no movement. The turn ends at the resting angle, so nothing has to be
            // put back.
            _moves.push_back(
                Tween::LocalRotate(t, _restEuler + Vector3{0, 0, -360.f}, duration, RotateMode::FastBeyond360)
                    .SetEase(Ease::OutBack));
            break;
    }
    if (sound) ShellServices::PlaySound(sound);
    if (tappedSprite) {
        if (auto* image = GetComponent<UIImage>()) image->sprite = tappedSprite;
        // Drops the restore still pending from an earlier tap. With tappedSeconds at 0.5, taps at
        // 0 and 0.3 seconds keep the tapped sprite until 0.8 and not just until 0.5.
        CancelInvoke();
        Invoke("RestoreSprite", tappedSeconds);
    }
}

void TapReaction::RestoreSprite() {
    if (auto* image = GetComponent<UIImage>()) image->sprite = _restSprite;
}
