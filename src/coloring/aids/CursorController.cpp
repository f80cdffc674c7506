/*
 * Moves a cursor object to the pointer's world position, waits, returns it to rest and then runs
 * the caller's action. CursorClickButton refuses a new request while isCursorMoving is set, and
 * Glide sets and clears that flag. The first instance to wake is the shared one until it is
 * destroyed.
 */
#include "coloring/aids/CursorController.h"

#include "interaction/ScreenBoundsManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

CursorController* CursorController::_instance = nullptr;

void CursorController::Reflect(ClassBuilder<CursorController>& t) {
    t.Field("cursorGo", &CursorController::cursorGo)
        .Field("cursorMoveTime", &CursorController::cursorMoveTime)
        .Seconds(10)
        .Field("cursorClickWaitOffset", &CursorController::cursorClickWaitOffset)
        .Seconds(10);
}

Vector3 CursorController::RestPosition() {
    return {0, -ScreenBoundsManager::GetScreenHalfHeight(), 0};
}

void CursorController::Awake() {
    if (!_instance) _instance = this;
    Rest();
}

void CursorController::OnDestroy() {
    // A later duplicate never became the instance, so its destruction must not clear the pointer.
    if (_instance == this) _instance = nullptr;
}

void CursorController::Rest() {
    if (SceneObject* cursor = cursorGo.Get()) {
        cursor->SetActive(false);
        cursor->GetTransform()->SetPosition(RestPosition());
    }
}

void CursorController::CursorClickButton(std::function<void()> action) {
    if (isCursorMoving) return;
    const Camera* camera = Camera::Main();
    if (!camera) {
        LogSink::Error("CursorController on '" + Name() + "': no main camera to find the touch");
        return;
    }
    const Vector2 screen = Input::MousePosition();
    Vector3 target = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The glide stays in the z = 0 plane, where the rest position also lies.
    target.z = 0;
    StartRoutine(Glide(target, std::move(action)));
}

Routine CursorController::Glide(Vector3 target, std::function<void()> action) {
    // However the glide ends (done, or stopped with its object), the cursor is free again.
    struct Moving {
        // This refers to the component's own member, so the routine's frame must not outlive the
        // component.
        bool& flag;
        ~Moving() { flag = false; }
    } moving{isCursorMoving};
    isCursorMoving = true;
    if (SceneObject* cursor = cursorGo.Get()) {
        cursor->SetActive(true);
        Tween::Move(cursor->GetTransform(), target, cursorMoveTime);
    }
    // The wait covers the move plus a pause on the spot, 1 + 0.5 = 1.5 seconds by default, and
    // runs even when there is no cursor object.
    co_await Wait::Seconds{cursorMoveTime + cursorClickWaitOffset};
    isCursorMoving = false;
    Rest();
    if (action) action();
}
