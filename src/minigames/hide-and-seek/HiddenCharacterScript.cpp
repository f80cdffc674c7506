/*
 * Drives one animal from tap to tap. A tap either starts a run to the place at positionCounter or,
 * once the places are used up, calls Found, which raises OnCharacterSelection and starts the
 * timeout. The set ends in OnCharacterFinalMovmentOver, reached from the final move or from the
 * guard, whichever is first, and that reports to HideAndSeekManager. The manager is looked up at
 * each use, and without one the animal still runs and can be found.
 */
#include "minigames/hide-and-seek/HiddenCharacterScript.h"

#include "minigames/hide-and-seek/ChangeSortingOrderHandler.h"
#include "minigames/hide-and-seek/HideAndSeekManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SortingGroup.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"

void HiddenCharacterScript::Reflect(ClassBuilder<HiddenCharacterScript>& t) {
    t.Field("characterTransform", &HiddenCharacterScript::characterTransform)
        .Field("characterAnimator", &HiddenCharacterScript::characterAnimator)
        .Field("characterComponents", &HiddenCharacterScript::characterComponents)
        .Field("finalComponents", &HiddenCharacterScript::finalComponents)
        .Field("playerSortingGroup", &HiddenCharacterScript::playerSortingGroup)
        .Field("finalSortingOrder", &HiddenCharacterScript::finalSortingOrder)
        .Field("changeSortingOrderHandle", &HiddenCharacterScript::changeSortingOrderHandle)
        .Field("handTutorialPosition", &HiddenCharacterScript::handTutorialPosition)
        .Field("OnCharacterSelection", &HiddenCharacterScript::OnCharacterSelection)
        .Field("OnCharacterFinalMovmentDone", &HiddenCharacterScript::OnCharacterFinalMovmentDone)
        .Field("finalMoveTimeout", &HiddenCharacterScript::finalMoveTimeout)
        .Seconds(60)
        .Method("OnClick_HiddenCharacter", &HiddenCharacterScript::OnClick_HiddenCharacter)
        .Method("PlayHappyAnimation", &HiddenCharacterScript::PlayHappyAnimation)
        .Method("PlayFinalVicotryAnimation", &HiddenCharacterScript::PlayFinalVicotryAnimation)
        .Method("OnCharacterFinalMovmentOver", &HiddenCharacterScript::OnCharacterFinalMovmentOver)
        .Method("ChangeSortingOrder", &HiddenCharacterScript::ChangeSortingOrder)
        .Method("ChangeScaleOfCharacterToFinalScale",
                &HiddenCharacterScript::ChangeScaleOfCharacterToFinalScale)
        .Method("PlayAnimalNameSound", &HiddenCharacterScript::PlayAnimalNameSound);
}

void HiddenCharacterScript::OnClick_HiddenCharacter() {
    if (isFound) return;
    HideAndSeekManager* manager = HideAndSeekManager::Instance();
    // The hand goes away at each tap before the find, even one that is ignored because the animal
    // is running; the end of the run shows it again.
    if (manager) manager->HandTutorialVisibility(false);
    // With three places, taps 1 to 3 start runs and tap 4 finds the animal. With an empty list the
    // first tap finds it.
    if (positionCounter < static_cast<int>(characterComponents.size())) {
        // The counter rises only when a run ends, so a tap during the last run still lands here
        // and is dropped instead of finding the animal early.
        if (!isMoving) MoveToNextPlace();
        return;
    }
    // Found raises this flag before it calls any listener, so a tap that arrives while the find is
    // under way cannot start a second one.
    if (!isFinalMovmemntDone) Found();
}

void HiddenCharacterScript::MoveToNextPlace() {
    const CharacterComponents& place = characterComponents[static_cast<size_t>(positionCounter)];
    if (!characterTransform || !place.posTransform) {
        LogSink::Error("HiddenCharacterScript: set '" + Owner()->Name() +
                       "' has no animal or no hiding place " + std::to_string(positionCounter) +
                       "; the animal is found where it is");
        // Moves the counter past the last place, so a broken set can still be finished by the
        // child.
        positionCounter = static_cast<int>(characterComponents.size());
        Found();
        return;
    }
    isMoving = true;
    if (HideAndSeekManager* manager = HideAndSeekManager::Instance()) manager->PlayTapSound();
    // The target is taken in the animal's own parent space: the set may still be sliding in, and
    // a world target caught now would leave the animal short of its place by the rest of the slide.
    Transform* animal = characterTransform.Get();
    Vector3 target = place.posTransform->Position();
    if (Transform* parent = animal->Parent()) target = parent->InverseTransformPoint(target);
    // Keeps the animal's own depth; only x and y come from the hiding place.
    target.z = animal->LocalPosition().z;
    TweenSequence move = Tween::Sequence();
    move.SetTarget(animal->Owner());
    move.Append(Tween::LocalMove(animal, target, kMoveSeconds));
    // Joined to the move, so the animal reaches its new size exactly as it arrives.
    move.Join(Tween::Scale(animal, Vector3(place.scale.x, place.scale.y, 0), kMoveSeconds));
    move.OnComplete([this] {
        // The counter must rise before isMoving is cleared, or the next tap would send the animal
        // to the place it already stands at.
        ++positionCounter;
        if (HideAndSeekManager* manager = HideAndSeekManager::Instance()) {
            // The hand is placed before it is shown, so it does not appear at its old spot.
            manager->ChangeTutorialPosition(handTutorialPosition.Get());
            manager->HandTutorialVisibility(true);
        }
        isMoving = false;
    });
}

void HiddenCharacterScript::Found() {
    isFinalMovmemntDone = true;
    OnCharacterSelection.Invoke();
    PlayHappyAnimation();
    if (HideAndSeekManager* manager = HideAndSeekManager::Instance()) manager->PlayHideAndSeekVictory();
    isFound = true;
    // Arms the zone only now, so the runs between hiding places do not set it off.
    if (changeSortingOrderHandle) changeSortingOrderHandle->canChangeSortingLayer = true;
    // The guard is started for every find and does nothing if the set has ended by the time it
    // wakes.
    StartRoutine(FinalMoveGuard());
}

Routine HiddenCharacterScript::FinalMoveGuard() {
    co_await Wait::Seconds(finalMoveTimeout);
    if (_finalMoveOver) co_return;
    LogSink::Warning("HiddenCharacterScript: the final move of set '" + Owner()->Name() +
                     "' did not end within " + std::to_string(static_cast<int>(finalMoveTimeout)) +
                     " s; the set ends now");
    // Takes the same way out as a normal end, so listeners and the manager cannot tell the two
    // apart.
    OnCharacterFinalMovmentOver();
}

void HiddenCharacterScript::PlayHappyAnimation() {
    if (characterAnimator) characterAnimator->Play(kHappyState);
}

void HiddenCharacterScript::PlayFinalVicotryAnimation() {
    GameScreenHandler::VictoryAnim();
}

void HiddenCharacterScript::OnCharacterFinalMovmentOver() {
    // Once per set: a final move that reports twice (or after the guard) must not end it twice.
    if (_finalMoveOver || !isFound) return;
    // Set before the event, so a listener that reports the end again is turned away.
    _finalMoveOver = true;
    OnCharacterFinalMovmentDone.Invoke();
    if (HideAndSeekManager* manager = HideAndSeekManager::Instance()) manager->CharacterFoundLogic();
}

// Changes the draw order at once, to the value set in content; without a sorting group nothing
// happens.
void HiddenCharacterScript::ChangeSortingOrder() {
    if (playerSortingGroup) playerSortingGroup->sortingOrder = finalSortingOrder;
}

// Takes the same half second as a run between places, and changes the size only, not the position.
void HiddenCharacterScript::ChangeScaleOfCharacterToFinalScale() {
    if (characterTransform)
        Tween::Scale(characterTransform.Get(), Vector3(finalComponents.scale.x, finalComponents.scale.y, 0),
                     kMoveSeconds);
}

// A path that gives no clip stays silent.
void HiddenCharacterScript::PlayAnimalNameSound(std::string clipPath) {
    if (AudioClipPtr clip = AudioClips::Get(clipPath)) ShellServices::PlaySound(clip);
}
