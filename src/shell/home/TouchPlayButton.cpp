/*
 * Turns the first touch into a tap on a tagged collider. Each frame Update stops early unless
 * there is a touch and nothing blocks input; HitAt then maps the screen point to an object, which
 * is kept when the touch begins and compared when it ends.
 */
#include "shell/home/TouchPlayButton.h"

#include "framework/GameConstants.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "shell/ShellServices.h"

void TouchPlayButton::Reflect(ClassBuilder<TouchPlayButton>& t) {
    t.Field("_playButtonClip", &TouchPlayButton::_playButtonClip);
}

void TouchPlayButton::Start() {
    // These flags are not members of this component, so one left true earlier would keep
    // Ignoring() true here.
    GameConstants::isSettingPanelOpen = false;
    GameConstants::isParentalGateOpen = false;
}

bool TouchPlayButton::Ignoring() {
    return GameConstants::isParentalGateOpen || GameConstants::isSettingPanelOpen ||
           ShellServices::IsTouchBlocked();
}

SceneObject* TouchPlayButton::HitAt(Vector2 screen) {
    Camera* cam = Camera::Main();
    if (!cam) return nullptr;
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y}, Physics2D::DefaultRaycastLayers, world.z);
    return hit ? hit->Owner() : nullptr;
}

void TouchPlayButton::Update() {
    if (Input::TouchCount() == 0 || Ignoring()) return;
    Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        if (SceneObject* hit = HitAt(touch.position))
            _raycastHitGO = hit->CompareTag("Player") ? hit : nullptr;
    } else if (touch.phase == TouchPhase::Ended) {
        // Without this test a touch ending over nothing would match the empty reference, null
        // against null, and count as a tap.
        if (!_raycastHitGO) return;
        if (HitAt(touch.position) == _raycastHitGO.Get()) OnTapped();
    }
}
