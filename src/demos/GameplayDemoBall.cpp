/*
 * Turns pointer drags, colour changes and scoring into movement and scale tweens on the ball's
 * transform. Awake records the home position, which both a released drag and the scoring sequence
 * return to. The _scoring flag gives the scoring sequence priority: while it is set, drags do not
 * move the ball and a colour change paints without the pop.
 */
#include "demos/GameplayDemoBall.h"

#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The world point under a screen point, on the plane of the scene (z = 0 for a camera at -10).
Vector3 WorldAt(Vector2 screen, float z) {
    Camera* cam = Camera::Main();
    if (!cam) return {screen.x, screen.y, z};
    // The depth passed is the distance from the camera to the wanted plane: a camera at z = -10
    // and a ball at z = 0 give 0 - (-10) = 10.
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, z - cam->GetTransform()->Position().z});
    return {w.x, w.y, z};
}
}  // namespace

void GameplayDemoBall::Awake() {
    _home = GetTransform()->Position();
}

void GameplayDemoBall::SetColor(int index) {
    if (index < 0 || index >= static_cast<int>(palette.size())) {
        LogSink::Warning("GameplayDemoBall: no colour " + std::to_string(index));
        return;
    }
    if (auto* r = GetComponent<SpriteRenderer>()) r->color = palette[static_cast<size_t>(index)];
    // The colour is already applied; a pop now would drive the same scale as the running scoring
    // sequence.
    if (_scoring) return;
    Tweens::Kill(GetTransform());
    // Start from full size, so a pop cut short does not leave its half-grown scale to this one.
    GetTransform()->SetLocalScale({1, 1, 1});
    Tween::Sequence()
        .Append(Tween::Scale(GetTransform(), 1.2f, 0.12f))
        .Append(Tween::Scale(GetTransform(), 1.f, 0.12f).SetEase("OutBack"));
}

void GameplayDemoBall::Score() {
    if (_scoring) return;
    _scoring = true;
    Transform* t = GetTransform();
    Tweens::Kill(t);
    // The jump home comes between the two scalings, while the size is 0, so it is not seen.
    // _scoring clears after 0.25 + 0.3 seconds, once the ball is whole again.
    Tween::Sequence()
        .Append(Tween::Scale(t, 0.f, 0.25f).SetEase("InBack"))
        .AppendCallback([t, home = _home] { t->SetPosition(home); })
        .Append(Tween::Scale(t, 1.f, 0.3f).SetEase("OutBack"))
        .AppendCallback([this] { _scoring = false; })
        .SetTarget(Owner());
}

void GameplayDemoBall::OnBeginDrag(PointerEventData& e) {
    if (_scoring) return;
    Tweens::Kill(GetTransform());
    _dragging = true;
    Vector3 p = GetTransform()->Position();
    // Keep the offset from finger to ball so the ball does not jump to the finger: ball at x = 2,
    // finger at 1.5, offset 0.5; a finger at 3 then puts the ball at 3.5.
    _grab = p - WorldAt(e.position, p.z);
}

void GameplayDemoBall::OnDrag(PointerEventData& e) {
    if (!_dragging || _scoring) return;
    float z = GetTransform()->Position().z;
    GetTransform()->SetPosition(WorldAt(e.position, z) + _grab);
}

void GameplayDemoBall::OnEndDrag(PointerEventData&) {
    if (!_dragging) return;
    _dragging = false;
    // A ball scored in mid-drag still ends its drag here, but the scoring sequence brings it home.
    if (!_scoring) Tween::Move(GetTransform(), _home, 0.4f).SetEase("OutBack");
}

void GameplayDemoBall::Reflect(ClassBuilder<GameplayDemoBall>& t) {
    t.Field("palette", &GameplayDemoBall::palette).Method("SetColor", &GameplayDemoBall::SetColor);
}
