#pragma once
#include "platform/ui/BaseRaycaster.h"

class Camera;
template <class T>
class ClassBuilder;

// Lets the 2D colliders its camera sees take pointer events. Put it on the camera object (without
// a camera there, the main camera is used). Among the colliders under a point, the one whose
// renderer sorts in front wins: sorting layer, then order in layer, then the nearer z.
class Physics2DRaycaster : public BaseRaycaster {
public:
    int eventMask = ~0;  // object layers that take part

    Camera* EventCamera() const;
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out) override;
    int Priority() const override;

    static void Reflect(ClassBuilder<Physics2DRaycaster>& t);
};
