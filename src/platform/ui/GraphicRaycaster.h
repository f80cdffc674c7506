#pragma once
#include <vector>

#include "platform/ui/PointerEventData.h"

// Pointer hits on UI graphics: every raycast-target graphic of every active root canvas whose
// rectangle holds the point, inside the masks above it and under no canvas group that lets
// touches through. Front-most first: the canvas drawn last, then the graphic drawn last.
class GraphicRaycaster {
public:
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
};
