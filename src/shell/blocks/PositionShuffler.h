#pragma once
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Mixes up where things stand each time an activity shows them: either the objects of a list
// trade places, or the children of one parent trade sibling order (for layout groups).
class PositionShuffler : public Component {
public:
    std::vector<Ref<Transform>> transforms;
    bool shuffleAtAwake = true;
    bool shuffleChildren = false;
    Ref<Transform> parentOfChildrenToShuffle;

    void OnEnable() override;

    // The listed objects exchange world positions; the set of positions stays the same.
    void Shuffle();
    void Shuffle_Children();

    static void Reflect(ClassBuilder<PositionShuffler>& t);
};
