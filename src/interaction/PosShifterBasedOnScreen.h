#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Shifts an object up (or across) on screens whose aspect differs from the target, by how far its
// scale is from the screen factor. Each activation shifts from the position the object was
// created at, so showing it again does not move it further. The result is written as the world
// position: keep such objects under a parent at the origin.
class PosShifterBasedOnScreen : public Component {
public:
    Vector2 targetSize{16, 9};
    float minScale = 0.5f;
    float maxScale = 2;
    float scaleFactor = 1;
    float shiftFactor = 5;
    float minShift = 0.5f;
    float maxShift = 1;
    bool yShift = true;
    bool xShift = false;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(ClassBuilder<PosShifterBasedOnScreen>& t);

private:
    Vector3 _createdPosition{0, 0, 0};
};
