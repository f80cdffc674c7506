/*
 * Runs the matching rounds of the wheel. For each round CreateAnimals has RandomChildSprites seat
 * a parent and choose the numbers, then makes the babies at zero scale. A correct drop enters at
 * OnCorrectPlacement, which closes the cabins and starts AfterCorrect; that routine turns the
 * wheel, clears the wrong babies and calls CreateAnimals again, until the last entry of
 * animationNames. ZoomInAnimation and AfterFinalFeerisAnimaiton then lead into the next cycle.
 * animationCounter ties the steps together: it picks both the wheel's animation and the entry of
 * animalParents that cheers.
 */
#include "minigames/parent-baby/ParentChildShadowMatchingManager.h"

#include <algorithm>

#include "framework/CommonSound.h"
#include "framework/SoundManager.h"
#include "interaction/CustomExtensions.h"
#include "interaction/Draggable.h"
#include "minigames/parent-baby/OnCorrectPick.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"

// The strings are bound by hand, so renaming a C++ member leaves its registered name as it was.
// Registering the methods makes them reachable by name, as the wheel's animation events need.
// Round state such as tempNos and animalIndex stays out.
void ParentChildShadowMatchingManager::Reflect(ClassBuilder<ParentChildShadowMatchingManager>& t) {
    t.Field("allAnimalTemplates", &ParentChildShadowMatchingManager::allAnimalTemplates)
        .Field("animalPositions", &ParentChildShadowMatchingManager::animalPositions)
        .Field("animalShadowParent", &ParentChildShadowMatchingManager::animalShadowParent)
        .Field("parentsChildObjects", &ParentChildShadowMatchingManager::parentsChildObjects)
        .Field("feerisWheelAnimator", &ParentChildShadowMatchingManager::feerisWheelAnimator)
        .Field("animationNames", &ParentChildShadowMatchingManager::animationNames)
        .Field("feerisWheel", &ParentChildShadowMatchingManager::feerisWheel)
        .Field("zoomIn", &ParentChildShadowMatchingManager::zoomIn)
        .Field("zoomOut", &ParentChildShadowMatchingManager::zoomOut)
        .Field("canvas", &ParentChildShadowMatchingManager::canvas)
        .Field("transitionPanelTransform", &ParentChildShadowMatchingManager::transitionPanelTransform)
        .Field("hantutorial", &ParentChildShadowMatchingManager::hantutorial)
        .Field("victoryTime", &ParentChildShadowMatchingManager::victoryTime)
        .Field("CHILD_SCALE", &ParentChildShadowMatchingManager::CHILD_SCALE)
        .Field("upperPanelColor", &ParentChildShadowMatchingManager::upperPanelColor)
        .Field("backgroundAudio", &ParentChildShadowMatchingManager::backgroundAudio)
        .Field("rightSelectAudio", &ParentChildShadowMatchingManager::rightSelectAudio)
        .Field("victoryAudioClip", &ParentChildShadowMatchingManager::victoryAudioClip)
        .Method("AfterCompletetion", &ParentChildShadowMatchingManager::AfterCompletetion)
        .Method("ZoomInAnimation", &ParentChildShadowMatchingManager::ZoomInAnimation)
        .Method("ZoomOutAnimation", &ParentChildShadowMatchingManager::ZoomOutAnimation)
        .Method("AfterFinalFeerisAnimaiton", &ParentChildShadowMatchingManager::AfterFinalFeerisAnimaiton)
        .Method("PlaySadAnimationOfParent", &ParentChildShadowMatchingManager::PlaySadAnimationOfParent)
        .Method("SetHandTutorialVisiblity", &ParentChildShadowMatchingManager::SetHandTutorialVisiblity);
}

Vector3 ParentChildShadowMatchingManager::World(Vector3 local) const {
    return GetTransform()->TransformPoint(local);
}

Vector3 ParentChildShadowMatchingManager::Local(Vector3 world) const {
    return GetTransform()->InverseTransformPoint(world);
}

void ParentChildShadowMatchingManager::Start() {
    _music.Play(this, backgroundAudio);
    GameScreenHandler::ChangeUpperPanelColor(upperPanelColor);
    if (canvas) canvas->worldCamera = Camera::Main();
    SetHandTutorialVisiblity(false);
    // A quarter of the visible width to each side, in real division.
    const float q =
        static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) * 5.76f * 2 * 0.25f;
    // On a 1920 by 1080 screen q is 1.778 * 5.76 * 2 * 0.25 = 5.12, so the first two places go to
    // x = -5.12 and 5.12 and a third stays put. This must come before CreateAnimals, whose shuffle
    // reorders animalPositions, after which an index no longer tells left from right.
    for (size_t i = 0; i < 2 && i < animalPositions.size(); ++i) {
        if (!animalPositions[i]) continue;
        Vector3 p = Local(animalPositions[i]->Position());
        animalPositions[i]->SetPosition(World({i == 0 ? -q : q, p.y, 0}));
    }
    CreateListOfTempNoStoring();
    CreateAnimals();
}

void ParentChildShadowMatchingManager::OnDestroy() {
    _music.Stop();
    SingletonComponent::OnDestroy();
}

void ParentChildShadowMatchingManager::CreateListOfTempNoStoring() {
    tempNos.clear();
    for (int i = 0; i < static_cast<int>(allAnimalTemplates.size()); ++i) tempNos.push_back(i);
}

// Sets up one round and returns the numbers of its babies, the parent's own number first. It also
// seats the parent, opens its cabin and moves animalIndex on, so calling it just to get numbers
// would skip a cabin. An empty result makes CreateAnimals produce no babies.
std::vector<int> ParentChildShadowMatchingManager::RandomChildSprites() {
    // Numbers are drawn without being put back, so no animal is parent twice until the list runs
    // out. A new cycle does not refill it; drawing simply goes on.
    if (tempNos.empty()) CreateListOfTempNoStoring();
    if (tempNos.empty() || parentsChildObjects.empty()) {
        LogSink::Error("ParentChildShadowMatchingManager: no animals or no cabins to play with");
        return {};
    }
    const size_t drawn = static_cast<size_t>(Random::Range(0, static_cast<int>(tempNos.size())));
    const int p = tempNos[drawn];
    ParentChild& cabin = parentsChildObjects[static_cast<size_t>(animalIndex) % parentsChildObjects.size()];
    if (cabin.parentTransform && allAnimalTemplates[static_cast<size_t>(p)]) {
        SceneObject* parent =
            Instantiate(*allAnimalTemplates[static_cast<size_t>(p)].Get(), cabin.parentTransform.Get());
        // The parent is made from the same template as the babies, so its Draggable has to be
        // switched off or the child could drag the parent as well.
        if (auto* d = parent->GetComponent<Draggable>()) d->SetEnabled(false);
        if (auto* pick = parent->GetComponent<OnCorrectPick>()) pick->ShowFlowerObject();
        animalParents.emplace_back(parent);
        parentAnimal = parent;
    }
    // Only the cabin in front takes a baby: the filled ones keep their tags and would take a
    // baby of the same animal again.
    for (ParentChild& c : parentsChildObjects)
        if (c.childContainer) c.childContainer->SetAcceptObjects(false);
    if (cabin.childContainer) {
        cabin.childContainer->tagToCompare = std::to_string(p);
        cabin.childContainer->SetAcceptObjects(true);
    }
    parentTagToCompare = p;
    // Wraps round to the first cabin: with five cabins, 4 is followed by 0.
    animalIndex = (animalIndex + 1) % static_cast<int>(parentsChildObjects.size());
    tempNos.erase(tempNos.begin() + static_cast<long>(drawn));

    std::vector<int> numbers{p};
    // The wrong babies come from the first animals; fewer than that only shortens the choice.
    const int pool = std::min(NO_OF_Animals, static_cast<int>(allAnimalTemplates.size()));
    int candidates = 0;
    for (int n = 0; n < pool; ++n) candidates += n != p;
    // The bound on the right keeps this loop from running forever. With p = 2 and a pool of 4
    // there are 3 candidates, so it stops at 3 numbers; with only two animals there is 1 candidate
    // and it stops at 2.
    while (static_cast<int>(numbers.size()) < std::min(CHILD_ANIMALS_NO, 1 + candidates)) {
        int n = Random::Range(0, pool);
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
    }
    return numbers;
}

// Makes the babies of the next round. They start at zero scale and only the first round of a cycle
// grows them here; in later rounds they stay invisible until AfterCompletetion is called, while
// the wheel is turning.
void ParentChildShadowMatchingManager::CreateAnimals() {
    for (int n : RandomChildSprites()) {
        const TemplateRef& t = allAnimalTemplates[static_cast<size_t>(n)];
        if (!t) continue;
        SceneObject* baby = Instantiate(*t.Get(), animalShadowParent.Get());
        baby->GetTransform()->SetLocalScale({0, 0, 0});
        // The same number, as text, that RandomChildSprites gave the open cabin for the right
        // baby. This string is all that separates a right drop from a wrong one.
        if (auto* d = baby->GetComponent<Draggable>()) d->tagToCompare = std::to_string(n);
        if (!ifFirstTimeCreation && n == parentTagToCompare && hantutorial)
            hantutorial->ChangeStartTarget(baby->GetTransform());
        allAnimals.emplace_back(baby);
    }
    ShuffleChildAnimals();
    // False at the start and again after each finale, so the hand tutorial returns with every new
    // cycle. The babies are shuffled into place before the hand is shown.
    if (!ifFirstTimeCreation) {
        ifFirstTimeCreation = true;
        ChildAnimalAnimation(CHILD_SCALE, TIME);
        SetHandTutorialVisiblity(true);
        if (hantutorial) hantutorial->ShowTuto();
    }
}

// Mixes both the babies and the places, then pairs them by index. Empty references are dropped
// first, since the loop uses each baby without a check. If there are more babies than places, the
// surplus stay where they were made.
void ParentChildShadowMatchingManager::ShuffleChildAnimals() {
    std::erase_if(allAnimals, [](const Ref<SceneObject>& o) { return !o; });
    CustomExtensions::Shuffle(allAnimals);
    CustomExtensions::Shuffle(animalPositions);
    for (size_t k = 0; k < allAnimals.size() && k < animalPositions.size(); ++k)
        if (animalPositions[k]) allAnimals[k]->GetTransform()->SetPosition(animalPositions[k]->Position());
}

void ParentChildShadowMatchingManager::ChildAnimalAnimation(Vector3 scale, float seconds) {
    for (auto& a : allAnimals)
        if (a) Tween::Scale(a->GetTransform(), scale, seconds);
}

// Grows the babies that CreateAnimals left at zero scale.
void ParentChildShadowMatchingManager::AfterCompletetion() {
    ChildAnimalAnimation(CHILD_SCALE, TIME);
}

// Takes a right drop and closes the round. Null, a baby not on offer and a baby already placed are
// all ignored, so a repeated call cannot advance the wheel twice.
void ParentChildShadowMatchingManager::OnCorrectPlacement(SceneObject* baby) {
    // A baby counts once, and only one of the babies on offer.
    auto offered = std::find_if(allAnimals.begin(), allAnimals.end(),
                                [baby](const Ref<SceneObject>& o) { return o.Get() == baby; });
    if (!baby || offered == allAnimals.end()) return;
    for (const auto& c : allChilds)
        if (c.Get() == baby) return;
    correctChild = baby;
    allChilds.emplace_back(baby);
    // It sits in its cabin for the rest of the cycle.
    if (auto* d = baby->GetComponent<Draggable>()) d->SetIsDraggable(false);
    for (ParentChild& c : parentsChildObjects)
        if (c.childContainer) c.childContainer->SetAcceptObjects(false);
    // Each round adds one parent to animalParents, so the count before the increment is also the
    // index of the parent now in front. The routine gets this copy because animationCounter may
    // change during its waits.
    const int step = animationCounter;
    if (auto* pick = baby->GetComponent<OnCorrectPick>()) pick->PlayVictoryAnimation();
    if (step >= 0 && step < static_cast<int>(animalParents.size()) &&
        animalParents[static_cast<size_t>(step)])
        if (auto* pick = animalParents[static_cast<size_t>(step)]->GetComponent<OnCorrectPick>())
            pick->PlayVictoryAnimation();
    // Taken off the offer so that AfterCorrect, which shrinks and destroys everything in
    // allAnimals, leaves the right baby sitting in its cabin.
    allAnimals.erase(offered);
    PlayCorrectSound();
    SetHandTutorialVisiblity(false);
    // Counted now, not after the waits: the wheel's last step may reset the count (zooming in)
    // while this routine still waits, and a late increment would undo that reset.
    ++animationCounter;
    StartRoutine(AfterCorrect(step));
}

// Turns the wheel after a match and replaces the babies. The victoryTime wait gives the cheering
// time before the wheel moves.
Routine ParentChildShadowMatchingManager::AfterCorrect(int step) {
    co_await Wait::Seconds(victoryTime);
    const int names = static_cast<int>(animationNames.size());
    if (feerisWheelAnimator && step < names)
        feerisWheelAnimator->Play(animationNames[static_cast<size_t>(step)]);
    // With five animation names, steps 0 to 3 go on to a new round and step 4 ends here, after its
    // own animation has started. No new babies are made then; the next ones come from
    // AfterFinalFeerisAnimaiton.
    if (step >= names - 1) {
        DestroyAllElementsOfList(allAnimals);
        co_await Wait::Seconds(1.f);
        co_return;
    }
    canDestroyTheChilAnimals = true;
    // Shrinking takes 0.2 s and the wait 0.3 s, so the babies have vanished before they are
    // destroyed. The list must be empty before CreateAnimals adds the next ones, or old and new
    // would be shuffled together.
    ChildAnimalAnimation({0, 0, 0}, 0.2f);
    co_await Wait::Seconds(0.3f);
    DestroyAllElementsOfList(allAnimals);
    if (canDestroyTheChilAnimals) {
        canDestroyTheChilAnimals = false;
        CreateAnimals();
    }
}

// parentAnimal is the parent seated last, so the one in front is sad and not those in filled
// cabins.
void ParentChildShadowMatchingManager::PlaySadAnimationOfParent() {
    if (auto* pick = parentAnimal ? parentAnimal->GetComponent<OnCorrectPick>() : nullptr) pick->PlaySad();
}

// Starts the finale. The count goes back to 0 before anything else, even without a wheel, so the
// next cycle's first match again uses step 0 and the first parent.
void ParentChildShadowMatchingManager::ZoomInAnimation() {
    animationCounter = 0;
    if (!feerisWheel) return;
    TweenSequence s = Tween::Sequence();
    s.SetTarget(Owner());
    s.Append(Tween::Scale(feerisWheel.Get(), zoomIn, 0.5f));
    s.Join(Tween::LocalMoveY(feerisWheel.Get(), -2.5f, 0.5f));
    // Runs once the 0.5 s zoom is over. Only here does the finale count, so the autoplay, which
    // watches Finales, keeps going until the zoom has finished.
    s.OnComplete([this] {
        if (feerisWheelAnimator) feerisWheelAnimator->Play(finalAnimaiton);
        ++_finales;
        GameScreenHandler::VictoryAnim();
        PlayVictorySound();
    });
}

// Clears the board and opens a new cycle. The old animals are removed only when the panel has
// grown to scale 60, so the swap happens behind it; without a panel the reset runs at once.
void ParentChildShadowMatchingManager::AfterFinalFeerisAnimaiton() {
    ShellServices::PlaySound(CommonSound::ButtonClick);
    auto reset = [this] {
        DestroyAllElementsOfList(animalParents);
        DestroyAllElementsOfList(allChilds);
        DestroyAllElementsOfList(allAnimals);
        ZoomOutAnimation();
        // Has to be cleared before CreateAnimals, which otherwise treats this as a later round:
        // the babies would stay at zero scale and the tutorial would not appear.
        ifFirstTimeCreation = false;
        CreateAnimals();
    };
    if (!transitionPanelTransform) return reset();
    Tween::Scale(transitionPanelTransform.Get(), Vector3(60, 60, 60), 0.5f).OnComplete(reset);
}

// Scale and height change together in the first 0.5 s. The panel's shrinking is appended, so it
// uncovers the wheel only in the following 0.5 s, when the wheel is back at rest.
void ParentChildShadowMatchingManager::ZoomOutAnimation() {
    if (!feerisWheel) return;
    TweenSequence s = Tween::Sequence();
    s.SetTarget(Owner());
    s.Append(Tween::Scale(feerisWheel.Get(), zoomOut, 0.5f));
    s.Join(Tween::LocalMoveY(feerisWheel.Get(), 0.6f, 0.5f));
    if (transitionPanelTransform)
        s.Append(Tween::Scale(transitionPanelTransform.Get(), Vector3(1, 1, 1), 0.5f));
}

// Skips references whose object is already gone. Clearing matters as much as destroying, since
// animalParents is indexed by step and old entries would shift the next cycle's parents.
void ParentChildShadowMatchingManager::DestroyAllElementsOfList(std::vector<Ref<SceneObject>>& list) {
    for (auto& o : list)
        if (o) Destroy(o.Get());
    list.clear();
}

void ParentChildShadowMatchingManager::SetHandTutorialVisiblity(bool visible) {
    if (hantutorial) hantutorial->Owner()->SetActive(visible);
}

void ParentChildShadowMatchingManager::PlayCorrectSound() {
    if (rightSelectAudio) ShellServices::PlaySound(rightSelectAudio);
}

void ParentChildShadowMatchingManager::PlayVictorySound() {
    if (victoryAudioClip) ShellServices::PlaySound(victoryAudioClip);
}
