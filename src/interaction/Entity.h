#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/physics/ContactFilter2D.h"

class Collider2D;
class Transform;

// The common base of the 2D objects a finger can touch and drop: it owns the collider that takes
// the pointer (on its own object) and the one used for overlap tests (a child named
// "Interaction Collider", created when missing), and the tag that pairs draggables with their
// containers.
class Entity : public Component {
public:
    std::string tagToCompare;
    Ref<Collider2D> touchCollider2D;
    Ref<Collider2D> interactionCollider2D;
    static inline const std::string InteractionColliderName = "Interaction Collider";
    static inline const std::string InteractionLayerName = "Interaction Layer";
    int interactionLayer = -1;
    ContactFilter2D contactFilter2D;
    Ref<Transform> thisTransform;

    void Awake() override;

    void SetColliderActive(bool active);
    void SelfDestroy();
    // Finds the interaction collider among the object's and its children's colliders, or makes
    // one: a child on the interaction layer with a copy of the touch collider's shape.
    void AddInteractionCollider();

    // The layer content puts drop zones on; the pointer's raycaster leaves it out, so a large
    // drop zone never swallows a press meant for the object lying on it.
    static int InteractionLayer();

    static void Reflect(ClassBuilder<Entity>& t);
};
