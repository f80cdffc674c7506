/*
 * Prepares an object for touches and overlap tests. Awake stores its collider, transform and layer
 * number, and AddInteractionCollider then relies on them to reuse or build the collider that drop
 * tests query. The layer gets its name during static initialisation, and later lookups go by that
 * name.
 */
#include "interaction/Entity.h"

#include <cmath>

#include "interaction/Collider2DExtension.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {
// The layer is named before any content is read, so documents may put objects on it.
constexpr int kInteractionLayer = 8;
const bool kLayerNamed = [] {
    // A layer that already carries the name keeps its number; slot 8 is used when the lookup
    // fails.
    if (Layers::NameToLayer(Entity::InteractionLayerName) < 0)
        Layers::SetName(kInteractionLayer, Entity::InteractionLayerName);
    return true;
}();
}  // namespace

void Entity::Reflect(ClassBuilder<Entity>& t) {
    t.Field("tagToCompare", &Entity::tagToCompare)
        .Method("SetColliderActive", &Entity::SetColliderActive)
        .Method("SelfDestroy", &Entity::SelfDestroy);
}

int Entity::InteractionLayer() {
    (void)kLayerNamed;
    int layer = Layers::NameToLayer(InteractionLayerName);
    return layer >= 0 ? layer : kInteractionLayer;
}

void Entity::Awake() {
    touchCollider2D = GetComponent<Collider2D>();
    thisTransform = GetTransform();
    interactionLayer = InteractionLayer();
    contactFilter2D = ContactFilter2D{};
    AddInteractionCollider();
}

void Entity::SetColliderActive(bool active) {
    if (touchCollider2D) touchCollider2D->SetEnabled(active);
}

void Entity::SelfDestroy() {
    Destroy(Owner());
}

void Entity::AddInteractionCollider() {
    // The first collider whose object bears the name is taken as it is, with its shape and layer
    // left alone.
    for (Collider2D* c : Owner()->GetComponentsInChildren<Collider2D>(true))
        if (c->Owner()->Name() == InteractionColliderName) {
            interactionCollider2D = c;
            return;
        }
    SceneObject* child = SceneObject::Create(InteractionColliderName, GetTransform());
    child->SetLayer(interactionLayer);
    Transform* t = child->GetTransform();
    t->SetLocalPosition({0, 0, 0});
    t->SetRotation(GetTransform()->Rotation());
    t->SetLocalScale({1, 1, 1});
    Collider2D* own = touchCollider2D.Get();
    Collider2D* made = nullptr;
    // A null touch collider fails all three casts and ends up with the plain box below.
    if (dynamic_cast<BoxCollider2D*>(own))
        made = child->AddComponent<BoxCollider2D>();
    else if (dynamic_cast<PolygonCollider2D*>(own))
        made = child->AddComponent<PolygonCollider2D>();
    else if (dynamic_cast<CircleCollider2D*>(own))
        made = child->AddComponent<CircleCollider2D>();
    if (made) {
        Collider2DExtension::CopyFrom(made, own);
    } else {
        // Another kind (or none): a box over what the touch collider covers, in local units.
        auto* box = child->AddComponent<BoxCollider2D>();
        if (own) {
            Rect b = own->Bounds();
            Vector3 s = GetTransform()->LossyScale();
            Vector3 centre =
                GetTransform()->InverseTransformPoint({b.x + b.width / 2, b.y + b.height / 2, 0});
            // World size divided by scale: bounds 4 wide at a scale of 2 give a local size of 2.
            // The absolute value keeps mirrored objects positive, and a zero scale gives 0 instead
            // of a division by zero.
            box->size = {s.x != 0 ? b.width / std::abs(s.x) : 0, s.y != 0 ? b.height / std::abs(s.y) : 0};
            box->offset = {centre.x, centre.y};
        }
        made = box;
    }
    // Set after the copy, so it holds whatever the copy brought along.
    made->isTrigger = false;
    interactionCollider2D = made;
}
