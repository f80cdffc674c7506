#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Zooms the wheel in for its finale and back out for play.
class FeerisWheel_Script : public Component {
public:
    Ref<Transform> feerisWheel;
    Vector3 zoomIn{1.2f, 1.2f, 1.2f};
    Vector3 zoomOut{1, 1, 1};

    void ZoomInAnimation();
    void ZoomOutAnimation();

    static void Reflect(ClassBuilder<FeerisWheel_Script>& t);
};
