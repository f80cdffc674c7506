#pragma once
#include <memory>
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

class Sprite;

// A sprite-shaped window for renderers whose maskInteraction is VisibleInsideMask (drawn only
// where the mask's sprite is at least alphaCutoff opaque) or VisibleOutsideMask (only where it
// is not). The mask itself draws nothing. It affects the renderers in its sorting range:
// everything (default), or with isCustomRangeActive those sorting after the back layer/order
// and up to and including the front layer/order. Overlapping masks add up.
class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    Bounds GetBounds() const;
    // Renderer side: adds (or, at the end of its range, takes back) the sprite's shape to the
    // stencil of the pass being drawn.
    void DrawStencil(bool add);

    static void Reflect(ClassBuilder<SpriteMask>& t);
};
