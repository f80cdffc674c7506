/*
 * Queues synthetic finger events into Input under this object's own key. World points are first
 * projected by the main camera; without one, the event is dropped with an error log.
 */
#include "platform/input/VirtualFinger.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void VirtualFinger::Send(PointerAction action, Vector2 screen) {
    Input::QueuePointer({PointerSource::Finger, action, _key, screen});
}

void VirtualFinger::SendWorld(PointerAction action, Vector3 world) {
    if (auto screen = ScreenOf(world)) return Send(action, *screen);
    LogSink::Error("VirtualFinger: no camera to place world point (" + std::to_string(world.x) + ", " +
                   std::to_string(world.y) + ") on the screen");
}

std::optional<Vector2> VirtualFinger::ScreenOf(Vector3 world) {
    Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2{s.x, s.y};
}

Vector2 VirtualFinger::TopLeft(float x, float y) {
    // On a screen 720 pixels high, y 20 from the top becomes 700 from the bottom.
    return {x, static_cast<float>(Screen::Height()) - y};
}
