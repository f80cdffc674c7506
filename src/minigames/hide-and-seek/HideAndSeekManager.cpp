/*
 * Keeps the activity going from set to set. Start launches SetLoading for the first one; a
 * finished set calls CharacterFoundLogic, whose EndOfSet routine runs SetLoading again and then
 * slides both sets. The two routines work together through shared fields: _loading tells when a
 * load is over, lastSet whether it brought a new set, and xShift how far to slide. When a load
 * fails, lastSet stays the same and so does the picture on screen.
 */
#include "minigames/hide-and-seek/HideAndSeekManager.h"

#include <cmath>

#include "minigames/hide-and-seek/HiddenCharacterScript.h"
#include "minigames/hide-and-seek/RandomFromListGetter.h"
#include "minigames/hide-and-seek/SetOwnScript.h"
#include "platform/anim/Tween.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"

void HideAndSeekManager::Reflect(ClassBuilder<HideAndSeekManager>& t) {
    t.Field("lastElementRelaxationForUsedSetIndexes",
            &HideAndSeekManager::lastElementRelaxationForUsedSetIndexes)
        .Count(100)
        .Field("totalTemplates", &HideAndSeekManager::totalTemplates)
        .Count(1000)
        .Field("setsParent", &HideAndSeekManager::setsParent)
        .Field("swipeTransitionTime", &HideAndSeekManager::swipeTransitionTime)
        .Seconds(30)
        .Field("upperPanelColor", &HideAndSeekManager::upperPanelColor)
        .Field("handTutorial", &HideAndSeekManager::handTutorial)
        .Field("backgroundSound", &HideAndSeekManager::backgroundSound)
        .Field("tapSounds", &HideAndSeekManager::tapSounds)
        .Field("victorySound", &HideAndSeekManager::victorySound)
        .Method("CharacterFoundLogic", &HideAndSeekManager::CharacterFoundLogic)
        .Method("HandTutorialVisibility", &HideAndSeekManager::HandTutorialVisibility)
        .Method("PlayTapSound", &HideAndSeekManager::PlayTapSound)
        .Method("PlayHideAndSeekVictory", &HideAndSeekManager::PlayHideAndSeekVictory);
}

void HideAndSeekManager::Awake() {
    // A second manager does not replace a living first one.
    if (!_instance) _instance = this;
    // A loader assigned before Awake is kept.
    if (!loadSet)
        loadSet = [](const std::string& address) { return ShellServices::LoadAsset<Template>(address); };
}

void HideAndSeekManager::Start() {
    _music.Play(this, backgroundSound);
    GameScreenHandler::ChangeUpperPanelColor(upperPanelColor);
    // Every found animal is celebrated, and the next set follows.
    GameScreenHandler::StayAfterVictory();
    if (handTutorial) {
        // Measured before the hand is hung under any animal, because ChangeTutorialPosition works
        // out the hand's local scale from this size.
        _handWorldScale = handTutorial->GetTransform()->LossyScale();
        handTutorial->SetActive(false);
    }
    StartRoutine(SetLoading());
}

void HideAndSeekManager::OnDestroy() {
    _music.Stop();
    // One handle is held at a time: SetLoading releases the previous one before it loads, and the
    // last is released here.
    if (_operationHandle.IsValid()) _operationHandle.Release();
    // Only the registered manager clears the entry, so the end of another one leaves it alone.
    if (_instance.Get() == this) _instance = nullptr;
}

Transform* HideAndSeekManager::SetsParent() const {
    return setsParent ? setsParent.Get() : GetTransform();
}

float HideAndSeekManager::LocalWidth(SceneObject* set) const {
    auto* own = set ? set->GetComponent<SetOwnScript>() : nullptr;
    if (!own) {
        if (set)
            LogSink::Error("HideAndSeekManager: set '" + set->Name() + "' has no SetOwnScript to measure");
        return 0;
    }
    // Turns the measured width into the parent's space: a width of 10 under a parent scaled by 0.5
    // gives 20. A scale near 0 would blow up the division, so the width is then used as it is.
    const float scale = std::fabs(SetsParent()->LossyScale().x);
    return scale > 1e-6f ? own->GetWidth() / scale : own->GetWidth();
}

Routine HideAndSeekManager::SetLoading() {
    _loading = true;
    co_await Wait::Seconds(0);
    if (_operationHandle.IsValid()) _operationHandle.Release();
    // The list of used numbers is a member, so it lasts from one draw to the next.
    const int n = RandomFromListGetter::GetRandomNonRepetitiveNumber(usedSetIndexList, totalTemplates, true,
                                                                     lastElementRelaxationForUsedSetIndexes);
    choosenSetIndex = n;
    const std::string address = SetAddress(n);
    _operationHandle = loadSet(address);
    co_await _operationHandle.Wait();
    if (_operationHandle.Status() != AsyncOperationStatus::Succeeded || !_operationHandle.Result()) {
        // Nothing is retried: the set on screen stays, and the back button still works.
        LogSink::Error("HideAndSeekManager: set \"" + address +
                       "\" did not load; the activity stays on its set");
        // Cleared on failure too, or EndOfSet would wait for ever.
        _loading = false;
        co_return;
    }
    SceneObject* set = Instantiate(*_operationHandle.Result(), SetsParent());
    Vector3 at{0, 0, 0};
    if (lastSet) {
        // Half of each width puts the two sets edge to edge: 20 and 16 give a shift of 10 + 8 =
        // 18. The first set has no neighbour and stays at 0.
        xShift = LocalWidth(set) / 2 + LocalWidth(lastSet.Get()) / 2;
        at.x = xShift;
    }
    set->GetTransform()->SetLocalPosition(at);
    currentSet = set;
    // This change is what tells EndOfSet that the new set has arrived, so it comes after the set
    // has been placed.
    lastSet = set;
    ++_setsLoaded;
    LogSink::Info("HideAndSeekManager: set " + std::to_string(n) + " ('" + set->Name() + "')");
    auto* hidden = set->GetComponent<HiddenCharacterScript>();
    // Such a set is still shown, but it has no animal to end it.
    if (!hidden)
        LogSink::Error("HideAndSeekManager: set \"" + address +
                       "\" hides no animal (no HiddenCharacterScript)");
    if (isFirstObject) {
        HandTutorialVisibility(true);
        ChangeTutorialPosition(hidden ? hidden->handTutorialPosition.Get() : nullptr);
    }
    _loading = false;
}

void HideAndSeekManager::CharacterFoundLogic() {
    // Counted at once, before the pause and the slide; autoplay waits for this number.
    ++_setsEnded;
    StartRoutine(EndOfSet());
}

Routine HideAndSeekManager::EndOfSet() {
    // From here on the hand functions return at once, so the next set comes without a hand.
    isFirstObject = false;
    // Covers the pause, the load and the slide, and every way out of this routine clears it again.
    _changing = true;
    co_await Wait::Seconds(0);
    co_await Wait::Seconds(kPauseAfterFinalMove);
    // Remembered before the load starts, because SetLoading overwrites lastSet.
    Ref<SceneObject> previous = lastSet;
    StartRoutine(SetLoading());
    co_await Wait::Seconds(kWaitBeforeSlide);
    // A slow load must not slide the old set away before the new one is there.
    co_await Wait::Until([this, &previous] { return !_loading || lastSet != previous; });
    // The load brought nothing new, so the old set stays where it is.
    if (!lastSet || lastSet == previous) {
        _changing = false;
        co_return;
    }
    Ref<SceneObject> newest = lastSet;
    // Both sets cover the same distance in the same time: with a shift of 18 the old one goes from
    // 0 to -18 and the new one from 18 to 0.
    if (previous) Tween::LocalMoveX(previous->GetTransform(), -xShift, swipeTransitionTime);
    Tween::LocalMoveX(newest->GetTransform(), 0, swipeTransitionTime);
    co_await Wait::Seconds(swipeTransitionTime);
    // Destroyed only after the slide time has passed, when the new set has taken its place.
    if (previous) Destroy(previous.Get());
    _changing = false;
}

void HideAndSeekManager::ChangeTutorialPosition(Transform* target) {
    // A set without a hand position leaves the hand where it was.
    if (!isFirstObject || !handTutorial || !target) return;
    Transform* hand = handTutorial->GetTransform();
    hand->SetParent(target, false);
    hand->SetLocalPosition({0, 0, 0});
    // The hand keeps its size whatever the animal's scale at its place (whose z scale is 0).
    const Vector3 p = target->LossyScale();
    // Divides the parent's scale out: a hand of size 1 under an animal scaled to 0.8 gets 1.25. A
    // scale near 0 is not divided by.
    auto keep = [](float want, float parent) { return std::fabs(parent) > 1e-4f ? want / parent : want; };
    hand->SetLocalScale({keep(_handWorldScale.x, p.x), keep(_handWorldScale.y, p.y), 1});
}

void HideAndSeekManager::HandTutorialVisibility(bool visible) {
    // After the first set this does nothing, so the animal may call it on each tap without asking
    // which set it is.
    if (isFirstObject && handTutorial) handTutorial->SetActive(visible);
}

void HideAndSeekManager::PlayTapSound() {
    // The random draw needs at least one entry; an empty slot in the list is silent.
    if (tapSounds.empty()) return;
    const AudioClipPtr& clip =
        tapSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(tapSounds.size())))];
    if (clip) ShellServices::PlaySound(clip);
}

void HideAndSeekManager::PlayHideAndSeekVictory() {
    if (victorySound) ShellServices::PlaySound(victorySound);
}
