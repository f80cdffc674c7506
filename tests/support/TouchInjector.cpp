/*
 * Turns a test's finger movements into queued pointer events. World points are first projected to
 * the screen, and every event then goes through Send, which marks it with this injector's key so
 * that several injectors can act as separate fingers.
 */
#include "support/TouchInjector.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void TouchInjector::Send(PointerAction action, Vector2 screen) {
    Input::QueuePointer({PointerSource::Finger, action, _key, screen});
}

void TouchInjector::SendWorld(PointerAction action, Vector3 world) {
    Camera* camera = Camera::Main();
    if (!camera) {
        LogSink::Error("TouchInjector: no camera to place world point (" + std::to_string(world.x) + ", " +
                       std::to_string(world.y) + ") on the screen");
        return;
    }
    // Projected when queued, so a camera that moves later does not shift the touch.
    Vector3 screen = camera->WorldToScreenPoint(world);
    Send(action, {screen.x, screen.y});
}

void TouchInjector::DownWorld(Vector3 world) {
    SendWorld(PointerAction::Down, world);
}
void TouchInjector::MoveWorld(Vector3 world) {
    SendWorld(PointerAction::Move, world);
}
void TouchInjector::UpWorld(Vector3 world) {
    SendWorld(PointerAction::Up, world);
}
void TouchInjector::TapWorld(Vector3 world) {
    DownWorld(world), UpWorld(world);
}

Vector2 TouchInjector::TopLeft(float x, float y) {
    // On a screen 1280 high, 100 from the top becomes 1180.
    return {x, static_cast<float>(Screen::Height()) - y};
}
