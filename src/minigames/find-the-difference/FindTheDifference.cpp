/*
 * Runs one puzzle after another. LoadObject draws a number, then loads and fits the puzzle;
 * InitializeAllObjects builds two matching lists of spots and opens the circle. Taps arrive in
 * OnDifferenceFound, where one index stands for the same spot on both pictures, and the last find
 * starts PuzzleSolved, which celebrates, closes the circle, destroys the puzzle and calls
 * LoadObject again. The static isCompleted stays set from that last find until the next puzzle is
 * revealed. A puzzle that fails to load ends the cycle.
 */
#include "minigames/find-the-difference/FindTheDifference.h"

#include "interaction/ScreenBoundsManager.h"
#include "interaction/Tappable.h"
#include "minigames/find-the-difference/FindTheDifferenceObjectHandler.h"
#include "platform/anim/Tween.h"
#include "platform/anim/UITweens.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/PhoneScreenFitter.h"
#include "shell/gamehost/StarProgressPanel.h"
#include "shell/tutorials/FingerTapScript.h"

namespace {
const std::string kDifferences = "Differences";
constexpr float kMarkerScale = 0.5f;
// The transition circle's scale when closed: PuzzleSolved grows it to this, Reveal shrinks it to
// 0.
constexpr float kClosedScale = 60.f;
constexpr float kFitMargin = 1.04f;  // a little of the backdrop beside each picture
}  // namespace

void FindTheDifference::Reflect(ClassBuilder<FindTheDifference>& t) {
    t.Field("gameCanvas", &FindTheDifference::gameCanvas)
        .Field("starProgressPanel", &FindTheDifference::starProgressPanel)
        .Field("parent", &FindTheDifference::parent)
        .Field("transitionImage", &FindTheDifference::transitionImage)
        .Field("differnceObjectPath", &FindTheDifference::differnceObjectPath)
        .Field("totalObjects", &FindTheDifference::totalObjects)
        .Count(1000)
        .Field("upperPanelColor", &FindTheDifference::upperPanelColor)
        .Field("handTutorial", &FindTheDifference::handTutorial)
        .Field("backgroundSound", &FindTheDifference::backgroundSound)
        .Field("tapSound", &FindTheDifference::tapSound)
        .Field("victorySound", &FindTheDifference::victorySound)
        .Method("PlayTapSound", &FindTheDifference::PlayTapSound)
        .Method("InitializeAllObjects", &FindTheDifference::InitializeAllObjects)
        .Method("UpdateDifferences", &FindTheDifference::UpdateDifferences)
        .Method("HandTutorialVisibility", &FindTheDifference::HandTutorialVisibility);
}

void FindTheDifference::Start() {
    // A visit that was left during a solved puzzle must not start with silent wrong taps.
    isCompleted = false;
    _music.Play(this, backgroundSound);
    if (Canvas* c = gameCanvas.Get()) {
        c->worldCamera = Camera::Main();
        c->sortingLayerName = canvasSortingLayer;
    }
    GameScreenHandler::ChangeUpperPanelColor(upperPanelColor);
    // Every puzzle is celebrated and the next one follows.
    GameScreenHandler::StayAfterVictory();
    // The hand has nothing to point at until LoadObject has the first puzzle's spots.
    HandTutorialVisibility(false);
    StartRoutine(LoadObject());
}

void FindTheDifference::OnDestroy() {
    _music.Stop();
    // LoadObject releases a handle only before the next load, so the last one is still held here.
    if (operationHandle.IsValid()) operationHandle.Release();
    SingletonComponent::OnDestroy();
}

// The pictures are laid out for the design screen; a narrower phone screen shrinks the whole
// puzzle until a picture fits across it.
void FindTheDifference::FitToWidth(Transform* puzzle, Transform* picture) {
    auto* box = picture->Owner()->GetComponent<BoxCollider2D>();
    if (!box) return;
    // The whole screen's width serves when there is no phone fitter with a screen area to measure.
    float visible = ScreenBoundsManager::GetScreenHalfWidth() * 2;
    GameScreenHandler* g = GameScreenHandler::Instance();
    auto* fitter = g && g->babyPhoneTransform
                       ? g->babyPhoneTransform->Owner()->GetComponent<PhoneScreenFitter>()
                       : nullptr;
    // The glass corners are world positions, while the picture is measured in this object's space.
    // Dividing by this scale brings both to the same units; at scale 0 the screen width above is
    // kept instead of dividing.
    const float scale = GetTransform()->LossyScale().x;
    if (fitter && fitter->screenArea && scale > 0) {
        const auto glass = fitter->screenArea->GetWorldCorners();
        // For example, corners 3 world units apart at scale 0.5 leave 6 units visible.
        visible = (glass[2].x - glass[0].x) / scale;
    }
    const float wide = box->size.x * picture->LocalScale().x * kFitMargin;
    // This only shrinks. A picture 10 wide counts as 10.4 with the margin: with 7.8 visible the
    // puzzle gets scale 0.75, with 12 visible it is left as it is.
    if (wide > visible && wide > 0) puzzle->SetLocalScale(Vector3(1, 1, 1) * (visible / wide));
}

// Draws from a bag of numbers that is filled with 0 to totalObjects - 1 only when it is empty.
// Each puzzle therefore comes once per bag, and the same one can follow itself only across a
// refill. When totalObjects is 0 the bag stays empty and the answer is 0.
int FindTheDifference::GetRandomIndexValue() {
    if (objectNos.empty())
        for (int n = 0; n < totalObjects; ++n) objectNos.push_back(n);
    if (objectNos.empty()) return 0;
    const auto drawn = static_cast<size_t>(Random::Range(0, static_cast<int>(objectNos.size())));
    const int n = objectNos[drawn];
    objectNos.erase(objectNos.begin() + static_cast<long>(drawn));
    return n;
}

Routine FindTheDifference::LoadObject() {
    if (operationHandle.IsValid()) operationHandle.Release();
    _current = GetRandomIndexValue();
    // The whole name: a bare "FindDiffereceObj_1" is also part of "FindDiffereceObj_10".."_17",
    // and the first such location would be loaded in its place.
    const std::string address = "/" + differnceObjectPath + std::to_string(_current) + ".prefab";
    operationHandle = ShellServices::LoadAsset<Template>(address);
    co_await operationHandle.Wait();
    // Null stands for both a failed load and a load without a result, so the one check below
    // covers both.
    std::shared_ptr<Template> loaded =
        operationHandle.Status() == AsyncOperationStatus::Succeeded ? operationHandle.Result() : nullptr;
    if (!loaded) {
        LogSink::Error("FindTheDifference: puzzle \"" + address + "\" did not load; no more puzzles");
        Reveal();
        co_return;
    }
    SceneObject* puzzle = Instantiate(*loaded, parent.Get());
    findTheDifferenceObject = puzzle;
    auto* handler = puzzle->GetComponent<FindTheDifferenceObjectHandler>();
    if (!handler || !handler->image1Transform || !handler->image2Transform) {
        LogSink::Error("FindTheDifference: puzzle \"" + address +
                       "\" has no FindTheDifferenceObjectHandler with both pictures; no more puzzles");
        Reveal();
        co_return;
    }
    // Fitted before any position is read, because scaling the puzzle moves everything inside it,
    // the star row's place included.
    FitToWidth(puzzle->GetTransform(), handler->image1Transform.Get());
    image1Transform = handler->image1Transform;
    image2Transform = handler->image2Transform;
    differences1Parent = handler->differences1Template;
    if (starProgressPanel && handler->progressPanelPosition) {
        Transform* row = starProgressPanel->GetTransform();
        const Vector3 at = handler->progressPanelPosition->Position();
        // Only x and y follow the puzzle; the row keeps its own z and with it its depth.
        row->SetPosition({at.x, at.y, row->Position().z});
    }
    if (transitionImage)
        if (auto* circle = transitionImage->Owner()->GetComponent<UIImage>())
            Tween::FadeColor(circle, handler->transitionPanelColor, 0.1f);
    // Needs both image transforms set above, since the spots are looked up and copied under them.
    InitializeAllObjects();
    // The hint is given once, at the first puzzle that has a spot to point at. isFirstObject is
    // true from then on, so later puzzles go without the hand.
    if (!isFirstObject && !_leftColumnTappables.empty() && _leftColumnTappables.front()) {
        if (handTutorial)
            if (auto* hand = handTutorial->GetComponent<FingerTapScript>())
                hand->SetTargetTransform(_leftColumnTappables.front()->GetTransform(), false, -1);
        HandTutorialVisibility(true);
        isFirstObject = true;
    }
}

void FindTheDifference::InitializeAllObjects() {
    // Comes first, because the markers, the count and the found flags below all depend on the
    // lists it fills.
    UpdateDifferences();
    // A spot's first child is its marker, hidden on both pictures until OnDifferenceFound shows
    // it.
    for (auto* side : {&_leftColumnTappables, &_rightColumnTappables})
        for (const Ref<Tappable>& spot : *side)
            if (spot && spot->GetTransform()->ChildCount() > 0)
                spot->GetTransform()->GetChild(0)->Owner()->SetActive(false);
    _differencesCount = static_cast<int>(_leftColumnTappables.size());
    _found.assign(_leftColumnTappables.size(), false);
    if (_differencesCount == 0)
        LogSink::Error("FindTheDifference: puzzle " + std::to_string(_current) + " has no spots to find");
    if (starProgressPanel) {
        starProgressPanel->TargetStars = _differencesCount;
        starProgressPanel->ResetProgress();
    }
    Reveal();
}

// With a circle, isCompleted is cleared only once the circle has shrunk away, 0.4 seconds later;
// without one there is nothing to wait for and it is cleared at once.
void FindTheDifference::Reveal() {
    if (!transitionImage) {
        isCompleted = false;
        return;
    }
    // The callback holds its own reference to the circle and uses no other member of this object.
    Ref<Transform> circle = transitionImage;
    Tween::Scale(transitionImage.Get(), Vector3(0, 0, 0), 0.4f).OnComplete([circle] {
        isCompleted = false;
        ShowCircle(circle.Get(), false);
    });
}

// Open, the circle has shrunk to nothing: it is not drawn then, rather than drawn at no size.
void FindTheDifference::ShowCircle(Transform* circle, bool shown) {
    if (!circle) return;
    if (auto* image = circle->Owner()->GetComponent<UIImage>()) image->SetEnabled(shown);
}

// Rebuilds both lists from the left picture's spots, making a copy on the right picture for each.
// The lists grow together, so entry i in one and entry i in the other are the same difference.
void FindTheDifference::UpdateDifferences() {
    _leftColumnTappables.clear();
    _rightColumnTappables.clear();
    if (!image1Transform || !image2Transform) return;
    differences1Parent = image1Transform->Find(kDifferences);
    // An older group of the same name must go at once, or it would stand beside the new one
    // created next.
    if (Transform* stale = image2Transform->Find(kDifferences)) DestroyImmediate(stale->Owner());
    SceneObject* right = SceneObject::Create(kDifferences, image2Transform.Get());
    Transform* rt = right->GetTransform();
    rt->SetLocalPosition({0, 0, -1});
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalRotation(Quaternion(1, 0, 0, 0));
    _differences2Parent = rt;
    if (!differences1Parent) return;
    Transform* left = differences1Parent.Get();
    for (int c = 0; c < left->ChildCount(); ++c) {
        Transform* spot = left->GetChild(c);
        auto* leftTap = spot->Owner()->GetComponent<Tappable>();
        // A spot without a Tappable enters neither list and is not counted: three children of
        // which one lacks it make a puzzle of two differences.
        if (!leftTap) {
            LogSink::Error("FindTheDifference: spot '" + spot->Owner()->Name() + "' has no Tappable");
            continue;
        }
        SceneObject* copy = Instantiate(spot->Owner(), rt);
        std::string name = copy->Name();
        // Removes the seven characters of the suffix, so "Spot(Clone)" becomes "Spot" like its
        // left twin.
        if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
        copy->SetName(name);
        // Copying the local values gives the copy the same place, size and turn within its group
        // as the left spot has in its own.
        copy->GetTransform()->SetLocalPosition(spot->LocalPosition());
        copy->GetTransform()->SetLocalScale(spot->LocalScale());
        copy->GetTransform()->SetLocalRotation(spot->LocalRotation());
        auto* rightTap = copy->GetComponent<Tappable>();
        // Taken from the list before the pair is added, not from c, which runs ahead once a spot
        // has been skipped: after one skip, child 2 becomes pair 1.
        const int i = static_cast<int>(_leftColumnTappables.size());
        _leftColumnTappables.emplace_back(leftTap);
        _rightColumnTappables.emplace_back(rightTap);
        leftTap->onTap.AddListener(Ref<Object>(this), [this, i] { OnDifferenceFound(i); });
        rightTap->onTap.AddListener(Ref<Object>(this), [this, i] { OnDifferenceFound(i); });
    }
}

void FindTheDifference::OnDifferenceFound(int i) {
    const auto k = static_cast<size_t>(i);
    // A negative i turns into a huge size_t and fails the same range check. The flag lets a pair
    // count once, whichever of its two spots is tapped and however often.
    if (k >= _found.size() || _found[k]) return;
    _found[k] = true;
    PlayTapSound();
    HandTutorialVisibility(false);
    for (auto* side : {&_leftColumnTappables, &_rightColumnTappables}) {
        Tappable* spot = (*side)[k].Get();
        if (!spot) continue;
        spot->isTappable = false;
        if (spot->GetTransform()->ChildCount() == 0) continue;
        Transform* marker = spot->GetTransform()->GetChild(0);
        marker->Owner()->SetActive(true);
        // The marker starts at nothing and grows to kMarkerScale; OutBack carries it slightly past
        // that size before it settles.
        marker->SetLocalScale({0, 0, 0});
        Tween::Scale(marker, Vector3(kMarkerScale, kMarkerScale, kMarkerScale), 0.5f).SetEase(Ease::OutBack);
    }
    if (starProgressPanel) starProgressPanel->IncreaseProgress();
    // Equality lets exactly one find start the ending: with five spots it is the fifth, and the
    // flags above keep repeated taps out of the count.
    if (++differceCounter == _differencesCount) StartRoutine(PuzzleSolved());
}

Routine FindTheDifference::PuzzleSolved() {
    // Set before the first wait, so wrong taps are already silent during the pause before the
    // celebration.
    isCompleted = true;
    co_await Wait::Seconds(0.5f);
    if (victorySound) ShellServices::PlaySound(victorySound);
    GameScreenHandler::VictoryAnim();
    ++_solved;
    co_await Wait::Seconds(1.5f);
    // Runs once the circle has closed, so the change of puzzle happens behind it, or at once when
    // there is no circle. The counter goes back to 0 here because InitializeAllObjects does not
    // reset it.
    auto next = [this] {
        if (findTheDifferenceObject) Destroy(findTheDifferenceObject.Get());
        differceCounter = 0;
        StartRoutine(LoadObject());
    };
    if (!transitionImage) {
        next();
        co_return;
    }
    // Reveal switched the image off after the last opening, so it has to be on again before it
    // grows.
    ShowCircle(transitionImage.Get(), true);
    Tween::Scale(transitionImage.Get(), Vector3(kClosedScale, kClosedScale, kClosedScale), 0.4f)
        .OnComplete(next);
}

void FindTheDifference::PlayTapSound() {
    if (tapSound) ShellServices::PlaySound(tapSound);
}

void FindTheDifference::HandTutorialVisibility(bool visible) {
    if (handTutorial) handTutorial->SetActive(visible);
}
