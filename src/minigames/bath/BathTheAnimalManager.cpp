/*
 * Runs the bath from picking an animal to celebrating it. A button tap loads a prefab and lowers
 * the animal into the tub; soap, shower and towel then take their turns while foamed points and
 * dried regions are counted down. Letting go of the towel once all is dry starts the closing
 * sequence, and RestartTheGame clears the flags and brings the picker back. Movement is by tweens
 * and coroutines, which may finish after their objects are gone, so they hold Ref handles and
 * check them. _busy, _bathDoneStarted and _restarting keep a phase from starting twice.
 */
#include "minigames/bath/BathTheAnimalManager.h"

#include "framework/CommonSound.h"
#include "framework/PreferencesHandler.h"
#include "minigames/bath/AnimalHandler.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"

void BathTheAnimalManager::Reflect(ClassBuilder<BathTheAnimalManager>& t) {
    t.Field("foamTemplate", &BathTheAnimalManager::foamTemplate)
        .Field("waterEffect", &BathTheAnimalManager::waterEffect)
        .Field("soap", &BathTheAnimalManager::soap)
        .Field("shower", &BathTheAnimalManager::shower)
        .Field("towel", &BathTheAnimalManager::towel)
        .Field("bathTub", &BathTheAnimalManager::bathTub)
        .Field("gameCanvas", &BathTheAnimalManager::gameCanvas)
        .Field("animalParent", &BathTheAnimalManager::animalParent)
        .Field("upperPanelColor", &BathTheAnimalManager::upperPanelColor)
        .Field("soapPositions", &BathTheAnimalManager::soapPositions)
        .Field("towelPositions", &BathTheAnimalManager::towelPositions)
        .Field("showerPositions", &BathTheAnimalManager::showerPositions)
        .Field("bathTubPositions", &BathTheAnimalManager::bathTubPositions)
        .Field("scrollView", &BathTheAnimalManager::scrollView)
        .Field("contentParent", &BathTheAnimalManager::contentParent)
        .Field("animalObjectPath", &BathTheAnimalManager::animalObjectPath)
        .Field("scrollViewEndMovement", &BathTheAnimalManager::scrollViewEndMovement)
        .Field("handTapTutorial", &BathTheAnimalManager::handTapTutorial)
        .Field("fingerDragDropTutorial", &BathTheAnimalManager::fingerDragDropTutorial)
        .Field("animalSelectionPosition", &BathTheAnimalManager::animalSelectionPosition)
        .Field("showerSelectionPosition", &BathTheAnimalManager::showerSelectionPosition)
        .Field("backgroundSound", &BathTheAnimalManager::backgroundSound)
        .Field("bathWater", &BathTheAnimalManager::bathWater)
        .Field("characterIn", &BathTheAnimalManager::characterIn)
        .Field("objectAppear", &BathTheAnimalManager::objectAppear)
        .Field("firstVictorySound", &BathTheAnimalManager::firstVictorySound)
        .Field("secondVictorySound", &BathTheAnimalManager::secondVictorySound)
        .Field("audioSource", &BathTheAnimalManager::audioSource)
        .Method("OnBathDone", &BathTheAnimalManager::OnBathDone)
        .Method("RestartTheGame", &BathTheAnimalManager::RestartTheGame)
        .Method("HandTapTutorialVisibility", &BathTheAnimalManager::HandTapTutorialVisibility)
        .Method("HandDragDropTutorialVisibility", &BathTheAnimalManager::HandDragDropTutorialVisibility)
        .Method("StopTheTappingTutorial", &BathTheAnimalManager::StopTheTappingTutorial)
        .Method("StopTheDraggingTutorial", &BathTheAnimalManager::StopTheDraggingTutorial)
        .Method("SetDragHandTutoOn", &BathTheAnimalManager::SetDragHandTutoOn)
        .Method("SetTapHandTutoOn", &BathTheAnimalManager::SetTapHandTutoOn);
}

void BathTheAnimalManager::Start() {
    _music.Play(this, backgroundSound);
    GameScreenHandler::ChangeUpperPanelColor(upperPanelColor);
    // A clean animal is celebrated and the picker comes back for the next bath.
    GameScreenHandler::StayAfterVictory();
    // The picker rests on screen; while an animal is bathed it drops by its own height, to where
    // its top edge is the bottom of the screen.
    if (scrollView) scrollViewStartMovement = scrollView->GetRect().y;
    if (gameCanvas) gameCanvas->worldCamera = Camera::Main();
    AddAnimalLoadingListener();
    ResetAndStartTheTapTuto(SelectRandomAnimal());
    HandTapTutorialVisibility(true);
    HandDragDropTutorialVisibility(false);
}

void BathTheAnimalManager::OnDestroy() {
    _music.Stop();
    // Gives up the hold on the last loaded animal asset, which is otherwise kept until the next
    // load.
    operationHandle.Release();
    SingletonComponent::OnDestroy();
}

Transform* BathTheAnimalManager::SelectRandomAnimal() {
    Transform* marks = animalSelectionPosition.Get();
    if (!marks || marks->ChildCount() == 0) return nullptr;
    return marks->GetChild(Random::Range(0, marks->ChildCount()));
}

void BathTheAnimalManager::AddAnimalLoadingListener() {
    if (!contentParent) return;
    for (int i = 0; i < contentParent->ChildCount(); ++i) {
        auto* button = contentParent->GetChild(i)->GetComponent<Button>();
        if (!button) continue;
        // The child's index is the animal's number: child 3 loads animalObjectPath followed by 3.
        // A child without a Button is skipped but still uses up its number, so reordering the
        // picker changes which animal a button loads.
        const std::string name = animalObjectPath + std::to_string(i);
        button->onClick.AddListener(Ref<Object>(this), [this, name] { NewAnimal(name); });
    }
}

void BathTheAnimalManager::NewAnimal(const std::string& name) {
    // One animal at a time: a second tap while the picker slides away or the animal loads would
    // put two animals in the tub.
    if (_busy) return;
    // Stays set through the whole bath; BringPickerBack clears it once the picker has returned.
    _busy = true;
    ShellServices::PlaySound(CommonSound::ButtonClick);
    HandTapTutorialVisibility(false);
    if (SceneObject* animal = currentAnimalObject.Get()) {
        // The callback runs after the tween, so it holds its own Ref to the old animal. The next
        // load starts only when that animal has risen out of the way.
        Ref<SceneObject> leaving(animal);
        const float up = InAnimalParent({0, 15, 0}).y;
        Tween::LocalMoveY(animal->GetTransform(), up, TIME_FOR_MOVEMENTS).OnComplete([this, leaving, name] {
            if (leaving) Destroy(leaving.Get());
            StartRoutine(LoadAnimal(name));
        });
        return;
    }
    StartRoutine(LoadAnimal(name));
}

// The name is taken by value because the routine outlives the call: a reference could dangle after
// the first wait.
Routine BathTheAnimalManager::LoadAnimal(std::string name) {
    if (operationHandle.IsValid()) operationHandle.Release();
    // The whole name: "Animal_1" alone would also match "Animal_10" or another activity's animal.
    const std::string address = "/" + name + ".prefab";
    operationHandle = ShellServices::LoadAsset<Template>(address);
    co_await operationHandle.Wait();
    std::shared_ptr<Template> animalTemplate = operationHandle.Result();
    if (!animalTemplate || operationHandle.Status() != AsyncOperationStatus::Succeeded) {
        LogSink::Error("BathTheAnimalManager: no animal to bathe at '" + address + "'");
        operationHandle.Release();
        // Also clears _busy when it is done, so a failed load leaves the child able to pick again.
        BringPickerBack();
        co_return;
    }
    SceneObject* animal = Instantiate(*animalTemplate, animalParent.Get());
    // Starts high above the tub and waits there until the picker and tub have moved, then comes
    // down to -1.
    animal->GetTransform()->SetLocalPosition({0, 10, 0});
    currentAnimalObject = animal;
    // Without this the second animal's bath could not be finished, as OnBathDone returns while the
    // flag is set.
    _bathDoneStarted = false;
    if (auto* handler = animal->GetComponent<AnimalHandler>()) {
        currentObjectPoints = handler->facePoints;
        currentWaterObjects = handler->waterPoints;
    } else {
        LogSink::Error("BathTheAnimalManager: '" + animal->Name() + "' has no AnimalHandler");
    }
    // Despite the names, the picker goes to scrollViewStartMovement while an animal is bathed and
    // to scrollViewEndMovement when it returns.
    if (scrollView) Tween::AnchorMoveY(scrollView.Get(), scrollViewStartMovement, TIME_FOR_MOVEMENTS);
    if (bathTub) Tween::LocalMoveY(bathTub.Get(), -1.5f, TIME_FOR_MOVEMENTS);
    co_await Wait::Seconds(TIME_FOR_MOVEMENTS);
    // The raw animal pointer is good only while the animal exists, so the Ref is tested after each
    // wait.
    if (!currentAnimalObject) co_return;
    ShellServices::PlaySound(characterIn);
    Tween::LocalMoveY(animal->GetTransform(), -1, TIME_FOR_MOVEMENTS);
    co_await Wait::Seconds(TIME_FOR_MOVEMENTS);
    if (!currentAnimalObject) co_return;
    MoveSoapToInitialPosition();
}

// The animal moves in the activity's own space (this object's), by way of its parent.
Vector3 BathTheAnimalManager::InAnimalParent(Vector3 activityPoint) const {
    Transform* parent = animalParent.Get();
    if (!parent) return activityPoint;
    // Goes through world space and back: with unscaled, unrotated transforms and a parent 2 units
    // above this object, activity y 15 becomes local y 13.
    return parent->InverseTransformPoint(GetTransform()->TransformPoint(activityPoint));
}

SceneObject* BathTheAnimalManager::SpawnBubbles(Vector3 position, Transform* parent) {
    // Null is an allowed answer: AnimalBodyPointsHandler still counts the point as foamed, so a
    // missing template does not hold back the shower.
    if (!foamTemplate) return nullptr;
    SceneObject* foam = Instantiate(*foamTemplate.Get(), parent);
    foam->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    // Set in world space after parenting, so the foam starts at the point with z 0 and then moves
    // with the animal.
    foam->GetTransform()->SetPosition({position.x, position.y, 0});
    return foam;
}

void BathTheAnimalManager::InstantiateWaterEffect(Vector3 position) {
    if (!waterEffect) return;
    SceneObject* water = Instantiate(*waterEffect.Get(), GetTransform());
    water->GetTransform()->SetPosition(position);
}

void BathTheAnimalManager::OnPointFoamed() {
    --currentObjectPoints;
    // With three points the third call brings the shower. foamActionDone keeps later calls from
    // sending for it again.
    if (currentObjectPoints > 0 || foamActionDone) return;
    MoveShowerToInitialPosition();
    foamActionDone = true;
}

void BathTheAnimalManager::OnRegionDried() {
    --currentWaterObjects;
    // Only a flag is set here; the bath moves on when the towel is let go, so rubbing is not cut
    // short.
    if (currentWaterObjects <= 0) wippingDone = true;
}

void BathTheAnimalManager::OnTowelReleased() {
    if (!wippingDone) return;
    // Caught again on its way out, it goes out again; the bath is done only once.
    if (_bathDoneStarted) return MoveTowelToFinalPosition();
    OnBathDone();
}

void BathTheAnimalManager::OnBathDone() {
    // Once per bath: the towel can be let go again while it slides out.
    if (_bathDoneStarted || !currentAnimalObject) return;
    _bathDoneStarted = true;
    StartRoutine(BathDone());
}

Routine BathTheAnimalManager::BathDone() {
    MoveTowelToFinalPosition();
    // A local Ref ties this routine to the animal it started with, and is tested after each wait
    // because the animal may be destroyed meanwhile.
    Ref<SceneObject> animal = currentAnimalObject;
    AnimalHandler* handler = animal ? animal->GetComponent<AnimalHandler>() : nullptr;
    if (handler && handler->afterBathCompleteEffect) handler->afterBathCompleteEffect->Play();
    ShellServices::PlaySound(firstVictorySound);
    co_await Wait::Seconds(1.5f);
    AfterBathCompletion.Invoke();
    if (!animal) co_return;
    // A quick lift of 0.25 s clears the tub before it slides off; the animal then settles at the
    // height of the activity's origin.
    Tween::LocalMoveY(animal->GetTransform(), InAnimalParent({0, 5, 0}).y, 0.25f);
    co_await Wait::Seconds(0.25f);
    if (!animal) co_return;
    MoveBathTubToFinalPosition();
    Tween::LocalMoveY(animal->GetTransform(), InAnimalParent({0, 0, 0}).y, TIME_FOR_MOVEMENTS);
    co_await Wait::Seconds(TIME_FOR_MOVEMENTS);
    if (!animal) co_return;
    // Looked up again, because the raw pointer from before the waits may no longer be valid.
    handler = animal->GetComponent<AnimalHandler>();
    if (handler && handler->animator) handler->animator->Play(AnimalHandler::BathComplete);
    if (handler && handler->particleEffect) handler->particleEffect->SetActive(true);
    ++_baths;
    LogSink::Info("BathTheAnimalManager: '" + animal->Name() + "' is clean");
    GameScreenHandler::VictoryAnim();
}

void BathTheAnimalManager::RestartTheGame() {
    // The celebration's animation calls this once; a second call must not send a second exit.
    if (_restarting) return;
    _restarting = true;
    // The stage flags belong to one bath and must be down before the next animal. With isFirstTime
    // cleared, later hints come after a 3 s pause instead of on the tool's arrival.
    foamActionDone = showerDone = wippingDone = false;
    isFirstTime = false;
    SceneObject* animal = currentAnimalObject.Get();
    if (!animal) {
        BringPickerBack();
        return;
    }
    Ref<SceneObject> leaving(animal);
    Tween::Rotate(animal->GetTransform(), Vector3(0, 0, 10), TIME_FOR_MOVEMENTS);
    Tween::LocalMoveX(animal->GetTransform(), InAnimalParent({10, 0, 0}).x, TIME_FOR_MOVEMENTS)
        .OnComplete([this, leaving] {
            if (leaving) Destroy(leaving.Get());
            BringPickerBack();
        });
}

void BathTheAnimalManager::BringPickerBack() {
    MoveBathTubToInitialPosition();
    // Taps are accepted again only when the picker has arrived, since this runs on the tween's
    // completion, or at once when there is no scrollView.
    auto ready = [this] {
        _busy = false;
        _restarting = false;
        // Lowered before the routine starts, as DelayedTapHint gives up when the flag is up after
        // its 3 s.
        isTapHandTutoOn = false;
        StopTheTappingTutorial();
        Ref<Transform> at(SelectRandomAnimal());
        ResetAndStartTheTapTuto(at.Get());
        _tappingStarted = true;
        tappingTuto = StartRoutine(DelayedTapHint(at));
    };
    if (!scrollView) return ready();
    Tween::AnchorMoveY(scrollView.Get(), scrollViewEndMovement, TIME_FOR_MOVEMENTS).OnComplete(ready);
}

void BathTheAnimalManager::BathRoomObjectsMovement(Transform* bathRoomObject, Vector2 pos, float time,
                                                   bool isPlaySound) {
    if (!bathRoomObject) return;
    if (isPlaySound) ShellServices::PlaySound(objectAppear);
    // Whether this object's arrival brings a hint is decided as it sets off: the shower leaving
    // and the towel arriving start in the same frame, and only the towel's arrival may show one.
    const bool showTuto = isShowTuto;
    Ref<Transform> object(bathRoomObject);
    Tween::LocalMove(bathRoomObject, Vector3(pos.x, pos.y, 0), time)
        .SetEase(Ease::OutBack)
        .OnComplete([this, object, showTuto] {
            if (!showTuto || !object) return;
            // In the first bath the hand shows as soon as the object arrives; later baths start a
            // 3 s wait, replacing one still running so that two hints do not compete.
            if (isFirstTime) {
                HandDragDropTutorialVisibility(true);
                ResetAndStartTheDragTuto(object.Get());
                return;
            }
            isDragHandTutoOn = false;
            StopRoutine(draggingTuto);
            _draggingStarted = true;
            draggingTuto = StartRoutine(DelayedDragHint(object));
        });
}

Routine BathTheAnimalManager::DelayedDragHint(Ref<Transform> from) {
    co_await Wait::Seconds(3);
    if (isDragHandTutoOn || !from) co_return;
    HandDragDropTutorialVisibility(true);
    ResetAndStartTheDragTuto(from.Get());
}

Routine BathTheAnimalManager::DelayedTapHint(Ref<Transform> at) {
    co_await Wait::Seconds(3);
    if (isTapHandTutoOn || !at) co_return;
    ResetAndStartTheTapTuto(at.Get());
    HandTapTutorialVisibility(true);
}

Routine BathTheAnimalManager::ShowTapHintOnShower() {
    // Waits as long as the shower's slide, so the hand points at it once it has arrived.
    co_await Wait::Seconds(TIME_FOR_MOVEMENTS);
    // A child who already holds the shower needs no hand, and nothing would hide it again.
    if (isTapHandTutoOn) co_return;
    HandTapTutorialVisibility(true);
    ResetAndStartTheTapTuto(showerSelectionPosition.Get());
}

void BathTheAnimalManager::MoveSoapToInitialPosition() {
    // Must be set before the call: BathRoomObjectsMovement copies it as the object sets off. Only
    // the soap's and the towel's arrivals turn it on, so the other movements bring no drag hint.
    isShowTuto = true;
    BathRoomObjectsMovement(soap.Get(), soapPositions.initialPosition, TIME_FOR_MOVEMENTS, true);
}

void BathTheAnimalManager::MoveSoapToFinalPosition() {
    StopTheDraggingTutorial();
    isShowTuto = false;
    BathRoomObjectsMovement(soap.Get(), soapPositions.finalPosition, TIME_FOR_MOVEMENTS, false);
}

void BathTheAnimalManager::MoveTowelToInitialPosition() {
    isShowTuto = true;
    BathRoomObjectsMovement(towel.Get(), towelPositions.initialPosition, TIME_FOR_MOVEMENTS, true);
}

void BathTheAnimalManager::MoveTowelToFinalPosition() {
    StopTheDraggingTutorial();
    isShowTuto = false;
    BathRoomObjectsMovement(towel.Get(), towelPositions.finalPosition, TIME_FOR_MOVEMENTS, false);
}

void BathTheAnimalManager::MoveShowerToInitialPosition() {
    isShowTuto = false;
    BathRoomObjectsMovement(shower.Get(), showerPositions.initialPosition, TIME_FOR_MOVEMENTS, true);
    // The shower gets the tap hand in place of the drag hint: in the first bath when its slide is
    // over, in later ones 3 s after it sets off.
    isTapHandTutoOn = false;
    if (isFirstTime) {
        StartRoutine(ShowTapHintOnShower());
        return;
    }
    StopRoutine(tappingTuto);
    _tappingStarted = true;
    tappingTuto = StartRoutine(DelayedTapHint(showerSelectionPosition));
}

void BathTheAnimalManager::MoveShowerToFinalPosition() {
    isShowTuto = false;
    BathRoomObjectsMovement(shower.Get(), showerPositions.finalPosition, TIME_FOR_MOVEMENTS, false);
}

void BathTheAnimalManager::MoveBathTubToInitialPosition() {
    isShowTuto = false;
    BathRoomObjectsMovement(bathTub.Get(), bathTubPositions.initialPosition, TIME_FOR_MOVEMENTS, false);
}

void BathTheAnimalManager::MoveBathTubToFinalPosition() {
    isShowTuto = false;
    BathRoomObjectsMovement(bathTub.Get(), bathTubPositions.finalPosition, TIME_FOR_MOVEMENTS, false);
}

void BathTheAnimalManager::HandTapTutorialVisibility(bool visible) {
    if (handTapTutorial) handTapTutorial->SetActive(visible);
}

void BathTheAnimalManager::HandDragDropTutorialVisibility(bool visible) {
    if (visible == _istutoOn) return;
    _istutoOn = visible;
    if (fingerDragDropTutorial) fingerDragDropTutorial->Owner()->SetActive(visible);
}

void BathTheAnimalManager::ResetAndStartTheTapTuto(Transform* parent) {
    SceneObject* hand = handTapTutorial.Get();
    if (!hand || !parent) return;
    // The hand is drawn with the picker's canvas, above it; on a world object (the shower) it
    // stays in the canvas, over that object.
    Transform* holder = parent;
    if (!Canvas::RootCanvasOf(parent->Owner()) && gameCanvas) holder = gameCanvas->GetTransform();
    hand->GetTransform()->SetParent(holder, false);
    // x and y come from the target even when the hand sits in the canvas; z comes from the holder,
    // so the hand lies at its depth.
    const Vector3 at = parent->Position();
    hand->GetTransform()->SetPosition({at.x, at.y, holder->Position().z});
}

void BathTheAnimalManager::ResetAndStartTheDragTuto(Transform* start) {
    FingerDragDropTutoScript* hint = fingerDragDropTutorial.Get();
    if (!hint) return;
    // The targets are set between the reset and the start, so the hint runs from the tool to the
    // current animal.
    hint->ResetMethod();
    hint->ChangeStartTarget(start);
    if (currentAnimalObject) hint->ChangeEndTarget(currentAnimalObject->GetTransform());
    hint->ShowTuto();
}

void BathTheAnimalManager::StopTheTappingTutorial() {
    // The first hand, shown by Start, is not touched here, as no delayed hint has been started
    // yet; NewAnimal hides that one itself.
    if (!_tappingStarted) return;
    StopRoutine(tappingTuto);
    HandTapTutorialVisibility(false);
}

void BathTheAnimalManager::StopTheDraggingTutorial() {
    if (!_draggingStarted) return;
    StopRoutine(draggingTuto);
    HandDragDropTutorialVisibility(false);
    if (fingerDragDropTutorial) fingerDragDropTutorial->ResetMethod();
}

void BathTheAnimalManager::PlaySound(const AudioClipPtr& clip) {
    // Does nothing without a source or a clip, or when sounds are turned off in the preferences.
    if (!audioSource || !clip || !PreferencesHandler::GetStatus(PrefsAttribute::SoundsStatus)) return;
    audioSource->SetClip(clip);
    audioSource->Play();
}

void BathTheAnimalManager::StopSound() {
    if (audioSource) audioSource->Stop();
}

namespace {
constexpr float kTunedFrame = 1.f / 60;
// With waits checked once a frame at 60 frames per second, the 0.04 s wait in
// AnimalBodyPointsHandler::Fade ends on the third frame, 0.05 s after the last step.
constexpr float kTunedStepGap = 3 * kTunedFrame;
}  // namespace

float BathTheAnimalManager::FirstFadeStep() {
    // Pretends the last step was one gap ago, so the first step of a fade is a normal one: 0.05 /
    // 3, or 1/60.
    return Time::Now() - kTunedStepGap;
}

float BathTheAnimalManager::FadeStepSince(float& last) {
    const float now = Time::Now();
    // Works out to elapsed seconds / 3: 0.05 s gives 1/60 and 0.1 s gives 1/30, so a full fade
    // takes about 3 s whatever the frame rate. The caller's last is then moved on for its next
    // step.
    const float step = (now - last) * kTunedFrame / kTunedStepGap;
    last = now;
    return step;
}
