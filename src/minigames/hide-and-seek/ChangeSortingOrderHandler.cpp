/*
 * Turns a physics contact into an event that content can listen to.
 */
#include "minigames/hide-and-seek/ChangeSortingOrderHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

void ChangeSortingOrderHandler::Reflect(ClassBuilder<ChangeSortingOrderHandler>& t) {
    t.Field("OnCharacterEnter", &ChangeSortingOrderHandler::OnCharacterEnter)
        .Field("canChangeSortingLayer", &ChangeSortingOrderHandler::canChangeSortingLayer);
}

void ChangeSortingOrderHandler::OnTriggerEnter2D(Collider2D* other) {
    // The flag is read at the moment of entry, so an entry made before arming is dropped and not
    // remembered.
    if (canChangeSortingLayer && other && other->Owner()->Tag() == "Player") OnCharacterEnter.Invoke();
}
