/*
 * Takes a dropped object: OnHandlingObject checks the accept flag and the tag, puts the draggable
 * under storageParent, starts its move, scale and rotation tweens and reports through two events.
 * The return value tells the caller whether the object was taken; a refusal leaves it unchanged.
 * Moving, scaling and rotating all depend on both storageParent and setPositionOnHandle being set.
 */
#include "interaction/Container.h"

#include "interaction/Draggable.h"
#include "interaction/SpriteRendererGroup.h"
#include "interaction/Vector3Extension.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "shell/gamehost/GameScreenHandler.h"

void Container::Reflect(ClassBuilder<Container>& t) {
    t.Base<Entity>()
        .Field("acceptObjects", &Container::acceptObjects)
        .Field("setSortingLayer", &Container::setSortingLayer)
        .Field("sortingLayer", &Container::sortingLayer)
        .Field("storageParent", &Container::storageParent)
        .Field("setPositionOnHandle", &Container::setPositionOnHandle)
        .Field("useFixedPositions", &Container::useFixedPositions)
        .Field("fixedPositions", &Container::fixedPositions)
        .Field("minStoragePosition", &Container::minStoragePosition)
        .Field("maxStoragePosition", &Container::maxStoragePosition)
        .Field("animate", &Container::animate)
        .Field("setScaleOnHandle", &Container::setScaleOnHandle)
        .Field("childLocalScale", &Container::childLocalScale)
        .Field("scalingDuration", &Container::scalingDuration)
        .Field("setRotationOnHandle", &Container::setRotationOnHandle)
        .Field("rotationDuration", &Container::rotationDuration)
        .Field("onHandleInteraction", &Container::onHandleInteraction)
        .Field("onHandleTweenCompletion", &Container::onHandleTweenCompletion)
        .Method("SpawnTheStars", &Container::SpawnTheStars)
        .Method("SetAcceptObjects", &Container::SetAcceptObjects);
}

bool Container::OnHandlingObject(Draggable* draggable) {
    if (!acceptObjects || !draggable) return false;
    if (draggable->tagToCompare != tagToCompare) {
        LogSink::Info("Container '" + Name() + "': refused a draggable tagged \"" + draggable->tagToCompare +
                      "\"");
        return false;
    }
    LogSink::Info("Container '" + Name() + "': took '" + draggable->Name() + "'");
    Transform* t = draggable->GetTransform();
    if (storageParent) {
        t->SetParent(storageParent.Get(), true);
        if (setPositionOnHandle) {
            // Earlier tweens on the object are ended before the new ones start, so an old move
            // does not pull against the new one. Killing later would end the new ones too.
            Tweens::Kill(draggable->Owner());
            Vector3 slot;
            if (useFixedPositions && !fixedPositions.empty()) {
                // Slots are handed out in turn and wrap round: with three positions, indices 0, 1,
                // 2, 3 give slots 0, 1, 2, 0, so a fourth object shares the first slot.
                slot = fixedPositions[static_cast<size_t>(_positionIndex) % fixedPositions.size()];
                ++_positionIndex;
            } else {
                slot = Vector3Extension::Random(minStoragePosition, maxStoragePosition);
            }
            // Set before the tween starts and cleared in its completion, so the flag covers the
            // whole move.
            draggable->SetPlacing(true);
            Tween::LocalMove(t, slot, animate ? 0.5f : 0.f)
                .OnComplete([self = Ref<Container>(this), d = Ref<Draggable>(draggable)] {
                    // The draggable and the container may each be destroyed before the move ends,
                    // so the callback holds Refs and tests them separately.
                    if (d) {
                        d->SetPlacing(false);
                        d->SetDefaultSortingLayer();
                    }
                    if (self) self->onHandleTweenCompletion.Invoke();
                });
            if (setScaleOnHandle) Tween::Scale(t, childLocalScale, scalingDuration);
            if (setRotationOnHandle) Tween::LocalRotate(t, Vector3(0, 0, 0), rotationDuration);
        }
        if (setSortingLayer)
            if (SpriteRendererGroup* group = draggable->GetSpriteRendererGroup())
                group->SetSortingLayer(sortingLayer);
    }
    // Fires for every object taken, with or without a storage parent, and does not wait for an
    // animated move to end.
    onHandleInteraction.Invoke(t);
    return true;
}

void Container::SpawnTheStars(Transform* at) {
    if (at) GameScreenHandler::SpawnStar(at->Position());
}
