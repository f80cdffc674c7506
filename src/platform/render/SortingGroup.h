#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Sorts its object's whole subtree as one unit: the renderers under it sort among themselves,
// and the group sits among everything else by its own layer and order. A character built of
// many sprites stays in one piece in front of or behind another this way. Sprite masks inside a
// group affect only renderers of the same group.
class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void Reflect(ClassBuilder<SortingGroup>& t);
};
