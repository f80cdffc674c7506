/*
 * Gives a canvas the scene's main camera. Awake finds the canvas before Start needs it; without
 * one an error is logged and UpdateCamera does nothing. Content can call UpdateCamera by name to
 * take the camera again later.
 */
#include "shell/blocks/CanvasCameraSetter.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

void CanvasCameraSetter::Reflect(ClassBuilder<CanvasCameraSetter>& t) {
    t.Field("updateCameraOnStart", &CanvasCameraSetter::updateCameraOnStart)
        .Method("UpdateCamera", &CanvasCameraSetter::UpdateCamera);
}

void CanvasCameraSetter::Awake() {
    _canvas = GetComponent<Canvas>();
    if (!_canvas) LogSink::Error("CanvasCameraSetter on '" + Name() + "': no canvas on its object");
}

void CanvasCameraSetter::Start() {
    if (updateCameraOnStart) UpdateCamera();
}

void CanvasCameraSetter::UpdateCamera() {
    if (Canvas* c = _canvas.Get()) c->worldCamera = Camera::Main();
}
