#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

class Canvas;

// A canvas in an activity template is drawn in front of whichever camera the scene has; the
// template cannot name it, so the canvas takes the main camera when it starts.
class CanvasCameraSetter : public Component {
public:
    bool updateCameraOnStart = true;

    void Awake() override;
    void Start() override;
    void UpdateCamera();

    static void Reflect(ClassBuilder<CanvasCameraSetter>& t);

private:
    Ref<Canvas> _canvas;
};
