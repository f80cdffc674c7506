#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/EventHandlers.h"

class Camera;
class ParticleSystem;

// The shower: water runs while it is held, and it swishes left and right under the finger, up to
// one unit either side of where it hangs. Letting go after the foam is washed away ends the stage.
class ShowerHandler : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    float dragDelay = 0.6f;
    Ref<ParticleSystem> waterEffect;
    Ref<Transform> thisTransform;
    Ref<Camera> _camera;
    bool isShowerOn = false;
    static inline ::Event<> OnShowerOn;
    static inline ::Event<> OnShowerOff;
    float defaultXValue = 0;

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    static void Reflect(ClassBuilder<ShowerHandler>& t);

private:
    Routine AfterShower();
};
