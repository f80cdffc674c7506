#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/physics/PhysicsCallbacks.h"

// A zone of the landscape that, once armed (the animal has been found), tells content when the
// animal ("Player") runs into it, typically to bring it in front of what it hid behind.
class ChangeSortingOrderHandler : public Component, public PhysicsCallbacks {
public:
    ::Event<> OnCharacterEnter;
    bool canChangeSortingLayer = false;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(ClassBuilder<ChangeSortingOrderHandler>& t);
};
