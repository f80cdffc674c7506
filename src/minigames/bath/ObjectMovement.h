#pragma once
#include "minigames/bath/ObjectPositions.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/PhysicsCallbacks.h"
#include "platform/ui/EventHandlers.h"

class Camera;

// The soap or the towel: carried under the finger (never below the bottom strip), it rubs
// with a sound while over the animal and slides back to its rest when let go, or out of play
// once its stage is done.
class ObjectMovement : public Component,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IPointerUpHandler,
                       public PhysicsCallbacks {
public:
    float dragDelay = 0.6f;
    Vector3 _posDelta{0, 0, 0};
    Ref<Transform> thisTransform;
    BathRoomObjects bathRoomObject = BathRoomObjects::Soap;
    Ref<Camera> _camera;
    ::Event<> OnObjectPointerDown;
    ::Event<> OnPointerDrag;
    ::Event<> OnObjectPointerUp;
    bool isTriggerEnter = false;
    AudioClipPtr objectSound;
    float _lowestValidYValue = 0;

    void Start() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    static void Reflect(ClassBuilder<ObjectMovement>& t);

private:
    Vector3 Target(const PointerEventData& e);
    bool _held = false;
};
