/*
 * Runs the animal on screen and the row of expression buttons. Start wires the buttons and sends
 * the first animal in; from then on a press goes through PlayAnimalExpressionAnimation to the
 * animal's handler, and PlayExpressionSound later picks its clip by the shared expIndex. Start and
 * ChangeTheAnimal both hand over to the ShowAnimal routine, which loads, places and slides.
 * isLoadingAnimal is set from the request until the slide ends or the load fails, and holds off
 * another change meanwhile.
 */
#include "minigames/expressions/ExpressionGameManager.h"

#include "framework/CommonSound.h"
#include "framework/PluginManager.h"
#include "minigames/expressions/AnimalExpresssionHandler.h"
#include "platform/anim/Tween.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/tutorials/FingerTapScript.h"

void ExpressionGameManager::Reflect(ClassBuilder<ExpressionGameManager>& t) {
    t.Field("gameCanvas", &ExpressionGameManager::gameCanvas)
        .Field("animalAnimationNames", &ExpressionGameManager::animalAnimationNames)
        .Field("expressionSounds", &ExpressionGameManager::expressionSounds)
        .Field("contentPanel", &ExpressionGameManager::contentPanel)
        .Field("animalParent", &ExpressionGameManager::animalParent)
        .Field("handTutorial", &ExpressionGameManager::handTutorial)
        .Field("handTutorialPosition", &ExpressionGameManager::handTutorialPosition)
        .Field("backgroundSound", &ExpressionGameManager::backgroundSound)
        .Field("initialAnimalPosition", &ExpressionGameManager::initialAnimalPosition)
        .Field("animalCounter", &ExpressionGameManager::animalCounter)
        .Field("posDifferce", &ExpressionGameManager::posDifferce)
        .Method("AddListenterOnButtons", &ExpressionGameManager::AddListenterOnButtons)
        .Method("PlayAnimalExpressionAnimation", &ExpressionGameManager::PlayAnimalExpressionAnimation)
        .Method("PlayExpressionSound", &ExpressionGameManager::PlayExpressionSound)
        .Method("ChangeTheAnimal", &ExpressionGameManager::ChangeTheAnimal)
        .Method("HandTutorialVisiblity", &ExpressionGameManager::HandTutorialVisiblity)
        .Method("DisableAllAnimals", &ExpressionGameManager::DisableAllAnimals);
}

void ExpressionGameManager::Start() {
    _music.Play(this, backgroundSound);
    if (gameCanvas) gameCanvas->worldCamera = Camera::Main();
    // An animal that has shown every face is celebrated; the child goes on to the next one.
    GameScreenHandler::StayAfterVictory();
    AddListenterOnButtons();
    // A starting number outside 0 to 4 falls back to 0, because ShowAnimal puts the number
    // straight into the template's address.
    if (animalCounter < 0 || animalCounter >= ALL_ANIMAL_COUNTER) animalCounter = 0;
    // With the default values the first animal starts at x = 10 and slides to x = 0.
    StartRoutine(ShowAnimal(animalCounter, static_cast<float>(posDifferce)));
    StartRoutine(ShowHandTutorial());
}

Routine ExpressionGameManager::ShowHandTutorial() {
    // The buttons stand in their places once the canvas has laid them out, on the first frame.
    co_await Wait::Seconds(0);
    // A child who has already pressed a button needs no hint, and a hand shown now would stay up
    // until the next press.
    if (_faceShown || !handTutorial) co_return;
    if (handTutorialPosition) {
        if (auto* tap = handTutorial->GetComponent<FingerTapScript>())
            tap->SetTargetTransform(handTutorialPosition.Get(), false, -1);
        else
            handTutorial->SetPosition(handTutorialPosition->Position());
    }
    HandTutorialVisiblity(true);
}

void ExpressionGameManager::OnDestroy() {
    _music.Stop();
    // ShowAnimal releases a handle only when the next load begins, so the last one is still held
    // here.
    if (operationHandle.IsValid()) operationHandle.Release();
    SingletonComponent::OnDestroy();
}

void ExpressionGameManager::AddListenterOnButtons() {
    if (!contentPanel) return;
    // A child's place in the panel is its expression's index, and children without a Button still
    // take up a number: buttons at places 0 and 2 play names 0 and 2.
    for (int k = 0; k < contentPanel->ChildCount(); ++k)
        if (auto* b = contentPanel->GetChild(k)->GetComponent<Button>())
            b->onClick.AddListener(this, [this, k] { PlayAnimalExpressionAnimation(k); });
}

void ExpressionGameManager::PlayAnimalExpressionAnimation(int i) {
    if (i < 0 || i >= static_cast<int>(animalAnimationNames.size())) {
        LogSink::Error("ExpressionGameManager: button " + std::to_string(i) + " has no expression (" +
                       std::to_string(animalAnimationNames.size()) + " are named)");
        return;
    }
    // Kept before the animation starts, because the clip later asks for a sound without saying
    // which expression it belongs to.
    expIndex = i;
    _faceShown = true;
    HandTutorialVisiblity(false);
    // Between the animals of a slide there is no animal to show a face.
    if (!currentAnimalExpresssionHandler) return;
    currentAnimalExpresssionHandler->PlayAnimalAnimation(animalAnimationNames[static_cast<size_t>(i)]);
    // A set, so pressing the same face again adds nothing: with five names, presses on 0, 0 and 1
    // leave three faces to go.
    _seen.insert(i);
    if (static_cast<int>(_seen.size()) == static_cast<int>(animalAnimationNames.size())) {
        // Every face once: stars for this animal, and a fresh round of faces for the next stars.
        _seen.clear();
        ++_celebrations;
        GameScreenHandler::VictoryAnim();
    }
}

void ExpressionGameManager::PlayExpressionSound() {
    // The sound list has its own length, so an expression beyond its end is shown without a sound.
    if (expIndex < 0 || expIndex >= static_cast<int>(expressionSounds.size())) return;
    if (PluginManager* pm = PluginManager::Instance()) pm->StopSound();
    if (const AudioClipPtr& clip = expressionSounds[static_cast<size_t>(expIndex)])
        ShellServices::PlaySound(clip);
}

void ExpressionGameManager::ChangeTheAnimal(int n) {
    if (PluginManager* pm = PluginManager::Instance()) pm->StopSound();
    ShellServices::PlaySound(CommonSound::ButtonClick);
    // Also while the first animal is still on its way: a second animal without a previous one
    // would never clear the flag, and the arrows would only click from then on.
    if (isLoadingAnimal) return;
    isLoadingAnimal = true;
    // The ring closes at its ends: from 4 a step of +1 gives 5 and so 0, from 0 a step of -1 gives
    // 4.
    int next = animalCounter + n;
    if (next < 0) next = ALL_ANIMAL_COUNTER - 1;
    if (next >= ALL_ANIMAL_COUNTER) next = 0;
    animalCounter = next;
    // The sign of n picks the side: with posDifferce 10, +1 brings the new animal in from 10 to
    // the right of its place, -1 from 10 to the left.
    StartRoutine(ShowAnimal(next, static_cast<float>(n * posDifferce)));
}

// Loads animal k, puts it offset away from its place and slides it in, while the previous animal
// moves out by the same distance. The previous one is not touched until the load has succeeded.
Routine ExpressionGameManager::ShowAnimal(int k, float offset) {
    isLoadingAnimal = true;
    // Taken now because currentAnimal is overwritten below, and the old animal still has to slide
    // out and be destroyed.
    Ref<SceneObject> previous = currentAnimal;
    if (operationHandle.IsValid()) operationHandle.Release();
    std::string address = AnimalAddress;
    // For k = 2 this gives "/ExpressionGameAnimal_2.prefab".
    address.replace(address.find("{0}"), 3, std::to_string(k));
    operationHandle = ShellServices::LoadAsset<Template>(address);
    co_await operationHandle.Wait();
    if (operationHandle.Status() != AsyncOperationStatus::Succeeded || !operationHandle.Result()) {
        // The animal shown stays; the arrows keep working.
        LogSink::Error("ExpressionGameManager: no animal at \"" + address + "\"");
        isLoadingAnimal = false;
        co_return;
    }
    SceneObject* animal = Instantiate(*operationHandle.Result(), animalParent.Get());
    currentAnimal = animal;
    // Faces count per animal, so leaving one halfway through its round drops that progress.
    _seen.clear();
    currentAnimalExpresssionHandler = animal->GetComponent<AnimalExpresssionHandler>();
    // Played directly on the handler, so the idle pose does not enter _seen as a face.
    if (currentAnimalExpresssionHandler) currentAnimalExpresssionHandler->PlayAnimalAnimation(IDLE_ANIMATION);
    Transform* t = animal->GetTransform();
    const Vector3 home{initialAnimalPosition.x, initialAnimalPosition.y, 0};
    t->SetLocalPosition(home + Vector3(offset, 0, 0));
    animal->SetActive(true);
    // Both slides run in the parent's space, so an animal parent away from the origin still
    // brings the first animal to the same place as the later ones.
    if (!previous) {
        Tween::LocalMove(t, home, TIME_FOR_MOVEMENT).SetEase(Ease::Linear).OnComplete([this] {
            isLoadingAnimal = false;
            // Counted at the end of the slide, which is the moment ExpressionsAutoplay waits for.
            ++_shown;
        });
        co_return;
    }
    TweenSequence s = Tween::Sequence();
    s.SetTarget(Owner());
    s.Append(Tween::LocalMove(t, home, TIME_FOR_MOVEMENT).SetEase(Ease::Linear));
    // Joined rather than appended: with the same length and easing the two animals keep the same
    // distance all the way.
    s.Join(Tween::LocalMove(previous->GetTransform(), home - Vector3(offset, 0, 0), TIME_FOR_MOVEMENT)
               .SetEase(Ease::Linear));
    // The callback keeps its own reference to the old animal, since currentAnimal already names
    // the new one.
    s.OnComplete([this, previous] {
        if (previous) Destroy(previous.Get());
        isLoadingAnimal = false;
        ++_shown;
    });
}

void ExpressionGameManager::HandTutorialVisiblity(bool visible) {
    if (handTutorial) handTutorial->Owner()->SetActive(visible);
}
