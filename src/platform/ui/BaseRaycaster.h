#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"

// A source of pointer hits outside the canvases (2D colliders seen through a camera). Every
// enabled one takes part; canvases always do.
class BaseRaycaster : public Component {
public:
    static void ForgetAll();  // forget every live one: the world is being reset
    // Appends the hits under a screen point, in any order.
    virtual void Raycast(Vector2 screen, std::vector<RaycastResult>& out) = 0;
    // Raycasters of cameras drawn later come first.
    virtual int Priority() const { return 0; }

    void OnEnable() override;
    void OnDisable() override;

    static std::vector<BaseRaycaster*> All();
};
