#pragma once
#include <string>
#include <vector>

#include "interaction/Container.h"
#include "interaction/Draggable.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/VirtualFinger.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "support/Harness.h"

// A camera with the 2D raycaster and an event system, so a test finger drags real objects.
// Objects are built inactive and woken by Wake(), as a template load would do it, so tests set
// fields first. Everything the draggables and containers raise lands in `events`, in order:
// "down Ball", "up Ball", "correct Ball", "incorrect Ball", "took Ball in Left", "placed Left".
struct DragDropFixture {
    Harness h;
    VirtualFinger finger;
    std::vector<std::string> events;
    SceneObject* root = nullptr;

    explicit DragDropFixture(float frameTime = 1.f / 60.f) : h(frameTime) {
        Screen::SetSize(720, 1280);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        // The pointer never lands on drop zones, as in the game scene.
        cam->AddComponent<Physics2DRaycaster>()->eventMask = ~(1 << Entity::InteractionLayer());
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        root = SceneObject::Create("Root");
        root->SetActive(false);
    }

    // A draggable square of one unit, with a sorting group (resting order 20).
    Draggable* AddDraggable(const std::string& name, const std::string& tag, Vector3 at) {
        SceneObject* o = SceneObject::Create(name, root->GetTransform());
        o->GetTransform()->SetPosition(at);
        o->AddComponent<SpriteRenderer>()->sortingOrder = 5;
        o->AddComponent<BoxCollider2D>()->size = {1, 1};
        o->AddComponent<SortingGroup>()->sortingOrder = 20;
        auto* d = o->AddComponent<Draggable>();
        d->tagToCompare = tag;
        d->onPointerDownEvent.AddListener([this, name] { events.push_back("down " + name); });
        d->onPointerUpEvent.AddListener([this, name] { events.push_back("up " + name); });
        d->onCorrectHandledEvent.AddListener([this, name] { events.push_back("correct " + name); });
        d->onIncorrectHandledEvent.AddListener([this, name] { events.push_back("incorrect " + name); });
        return d;
    }

    // A container whose drop zone is a `zone`-sized box child, storing under a child "Store".
    Container* AddContainer(const std::string& name, const std::string& tag, Vector3 at,
                            Vector2 zone = {2, 2}) {
        SceneObject* o = SceneObject::Create(name, root->GetTransform());
        o->GetTransform()->SetPosition(at);
        SceneObject* z = SceneObject::Create(Entity::InteractionColliderName, o->GetTransform());
        z->SetLayer(Entity::InteractionLayer());
        z->AddComponent<BoxCollider2D>()->size = zone;
        SceneObject* store = SceneObject::Create("Store", o->GetTransform());
        auto* c = o->AddComponent<Container>();
        c->tagToCompare = tag;
        c->storageParent = store->GetTransform();
        c->onHandleInteraction.AddListener(
            [this, name](Transform* t) { events.push_back("took " + t->Owner()->Name() + " in " + name); });
        c->onHandleTweenCompletion.AddListener([this, name] { events.push_back("placed " + name); });
        return c;
    }

    void Wake() {
        root->SetActive(true);
        h.Step();
    }

    // Press on `from`, move through a midpoint to `to` (one frame each), let the object catch up
    // with the finger and release there.
    void Drag(Vector3 from, Vector3 to, bool release = true) {
        finger.DownWorld(from);
        h.Step();
        finger.MoveWorld((from + to) * 0.5f);
        h.Step();
        finger.MoveWorld(to);
        h.Step();
        if (!release) return;
        // The drop test looks at where the object is, which trails the finger by its follow move.
        h.Advance(0.4f);
        finger.UpWorld(to);
        h.Step();
    }

    std::vector<std::string> TakeEvents() {
        std::vector<std::string> e;
        e.swap(events);
        return e;
    }
};
