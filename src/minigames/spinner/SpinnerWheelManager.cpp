/*
 * Runs the spinner from one game to the next on the same set of picture objects. Start creates the
 * pictures, deals kinds to them, picks two kinds for the bowls and puts an animal in waiting. Each
 * picture sent to a bowl is counted when its flight ends, and the landing that brings both counts
 * to zero starts the victory. EndTheGame then undoes what the game changed and deals again.
 * Dealing fills fruitsIndex and spriteAssignmentCount, which the choice of bowls reads, so a deal
 * must come before a choice.
 */
#include "minigames/spinner/SpinnerWheelManager.h"

#include <algorithm>
#include <numeric>

#include "minigames/spinner/AnimationsHandler.h"
#include "minigames/spinner/BowlMovement.h"
#include "minigames/spinner/RotateObject.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/tutorials/FingerTapScript.h"

namespace {
// Slots past the ninth ride lower in the drawing order.
int SlotOrder(size_t slot) {
    // Slots count from zero: 0 to 8 draw at order 12, and 9 onwards at 5.
    return slot < 9 ? 12 : 5;
}
// A carousel of one kind of picture has no second bowl; it is dealt again, a few times at most.
constexpr int kDealAttempts = 8;
}  // namespace

void SpinnerWheelManager::Reflect(ClassBuilder<SpinnerWheelManager>& t) {
    // The strings are the names by which content and calls by name find these members, so they
    // keep their spelling even if a member is renamed. The lists that the game builds while
    // running, such as fruits_Object and fruitsIndex, are left out.
    t.Field("fruitParent", &SpinnerWheelManager::fruitParent)
        .Field("FruitTemplate", &SpinnerWheelManager::FruitTemplate)
        .Field("animalOjbects", &SpinnerWheelManager::animalOjbects)
        .Field("fruitsPositions", &SpinnerWheelManager::fruitsPositions)
        .Field("panel_01", &SpinnerWheelManager::panel_01)
        .Field("panel_02", &SpinnerWheelManager::panel_02)
        .Field("bowlArea_01", &SpinnerWheelManager::bowlArea_01)
        .Field("bowlArea_02", &SpinnerWheelManager::bowlArea_02)
        .Field("bowl_01", &SpinnerWheelManager::bowl_01)
        .Field("bowl_02", &SpinnerWheelManager::bowl_02)
        .Field("spriteCountText_01", &SpinnerWheelManager::spriteCountText_01)
        .Field("spriteCountText_02", &SpinnerWheelManager::spriteCountText_02)
        .Field("gamecanvas", &SpinnerWheelManager::gamecanvas)
        .Field("objectAtlas", &SpinnerWheelManager::objectAtlas)
        .Field("upperPanelColor", &SpinnerWheelManager::upperPanelColor)
        .Field("handTutorial", &SpinnerWheelManager::handTutorial)
        .Field("objectPrefaix", &SpinnerWheelManager::objectPrefaix)
        .Field("objectSuffix", &SpinnerWheelManager::objectSuffix)
        .Field("currentAnimalIndex", &SpinnerWheelManager::currentAnimalIndex)
        .Count()
        .Field("wheelPosition", &SpinnerWheelManager::wheelPosition)
        .Field("animalPosition", &SpinnerWheelManager::animalPosition)
        .Field("animalInitialScale", &SpinnerWheelManager::animalInitialScale)
        .Field("animalFinalScale", &SpinnerWheelManager::animalFinalScale)
        .Field("backgroundMusic", &SpinnerWheelManager::backgroundMusic)
        .Field("inOutSound", &SpinnerWheelManager::inOutSound)
        .Field("victorySound", &SpinnerWheelManager::victorySound)
        .Field("selectSound", &SpinnerWheelManager::selectSound)
        .Field("colliderForChangingObjectMaking", &SpinnerWheelManager::colliderForChangingObjectMaking)
        .Method("EndTheGame", &SpinnerWheelManager::EndTheGame)
        .Method("HandTutorialVisibility", &SpinnerWheelManager::HandTutorialVisibility)
        .Method("SetHandTutorialParent", &SpinnerWheelManager::SetHandTutorialParent)
        .Method("MoveBowlOut_1", &SpinnerWheelManager::MoveBowlOut_1)
        .Method("MoveBowlOut_2", &SpinnerWheelManager::MoveBowlOut_2);
}

// The chosen kinds are static and outlive the manager, so they are put back by hand. Picture
// numbers start at 0, so -1 matches none.
void SpinnerWheelManager::ResetStatics() {
    fruit_01 = -1;
    fruit_02 = -1;
}

void SpinnerWheelManager::Start() {
    _music.Play(this, backgroundMusic);
    // The id is kept because OnDestroy needs it to take the listener off again.
    _revealListener =
        GameScreenHandler::OnSceneReveal.AddListener(Ref<Object>(this), [this] { OnSceneRevealed(); });
    GameScreenHandler::ChangeUpperPanelColor(upperPanelColor);
    // Every animal's dance brings the next one with new pictures.
    GameScreenHandler::StayAfterVictory();
    if (gamecanvas) gamecanvas->worldCamera = Camera::Main();
    if (!objectAtlas.empty()) _atlas = SpriteAtlas::Load(objectAtlas);
    // RandomIndexes draws from this count, so it must be known before the first deal. Without an
    // atlas it is 0, the deal gives nothing and no game is chosen.
    _pictureCount = _atlas ? static_cast<int>(_atlas->SpriteCount()) : 0;
    // Too few pictures is only logged: with five in the atlas the game still runs, on at most five
    // kinds.
    if (_pictureCount < PicturesPerGame)
        LogSink::Error("SpinnerWheelManager: the atlas '" + objectAtlas + "' holds " +
                       std::to_string(_pictureCount) + " pictures, a game wants " +
                       std::to_string(PicturesPerGame));
    SetIndexes();
    AssignRandomImages();
    AssignRandomFruitsInSelection();
    // All animals are hidden before one is enabled; the other way round would hide the chosen one
    // as well.
    for (auto& a : animalOjbects)
        if (a) a->SetActive(false);
    EnableTheAnimal();
    ++_games;
}

void SpinnerWheelManager::OnDestroy() {
    _music.Stop();
    GameScreenHandler::OnSceneReveal.RemoveListener(_revealListener);
    SingletonComponent::OnDestroy();
}

// Start leaves the first animal at its fianlPosition, and it slides in only now, when the scene
// can be seen. Later animals are brought in by EndTheGame.
void SpinnerWheelManager::OnSceneRevealed() {
    PlayInOut();
    if (currentSelectedAnimal)
        Tween::LocalMove(currentSelectedAnimal->GetTransform(), Vector3(animalPosition.initialPosition, 0),
                         0.5f);
}

void SpinnerWheelManager::PlayInOut() const {
    if (inOutSound) ShellServices::PlaySound(inOutSound);
}

// With the default prefix and suffix, number 3 asks for "Obj_3_0". Numbers run from 0 to the atlas
// count less one, so the atlas must name its pictures without gaps.
std::shared_ptr<Sprite> SpinnerWheelManager::PictureSprite(int number) const {
    if (!_atlas) return nullptr;
    const std::string name = objectPrefaix + std::to_string(number) + objectSuffix;
    auto sprite = _atlas->GetSprite(name);
    if (!sprite) LogSink::Error("SpinnerWheelManager: no picture '" + name + "' in '" + objectAtlas + "'");
    return sprite;
}

// Nine distinct numbers of the atlas in a uniform order: the first nine of a shuffle, which
// ends for every atlas (fewer pictures give fewer numbers).
std::vector<int> SpinnerWheelManager::RandomIndexes() {
    std::vector<int> all(static_cast<size_t>(std::max(_pictureCount, 0)));
    std::iota(all.begin(), all.end(), 0);
    const size_t take = std::min(all.size(), static_cast<size_t>(PicturesPerGame));
    for (size_t i = 0; i < take; ++i) {
        // The swap partner comes from the part not yet fixed, the current place included. With 12
        // pictures and i = 2 the offset is 0 to 9, so j is 2 to 11 and the numbers already taken
        // stay put.
        const size_t j = i + static_cast<size_t>(Random::Range(0, static_cast<int>(all.size() - i)));
        std::swap(all[i], all[j]);
    }
    all.resize(take);
    return all;
}

// Draws one number from indexList, which must not be empty, and puts it back, so a kind can fall
// on several slots. The picture is then filed under its kind.
void SpinnerWheelManager::DealPicture(RotateObject* picture, size_t slot) {
    const int k = indexList[static_cast<size_t>(Random::Range(0, static_cast<int>(indexList.size())))];
    picture->SetSprite(PictureSprite(k));
    picture->SetSpriteOrder(SlotOrder(slot));
    picture->SetIndexValue(k);
    auto& same = spriteAssignmentCount[k];
    // A kind is listed only with its first picture, which keeps fruitsIndex free of duplicates.
    // CarouselHasTwoKinds and the choice of bowls rely on that.
    if (same.empty()) fruitsIndex.push_back(k);
    same.emplace_back(picture);
}

bool SpinnerWheelManager::CarouselHasTwoKinds() const {
    return fruitsIndex.size() >= 2;
}

// Creates the picture objects once, one for each position that is set. Later games deal new
// sprites to the same objects through RefereshAllImages.
void SpinnerWheelManager::AssignRandomImages() {
    if (!FruitTemplate || !fruitParent) {
        LogSink::Error("SpinnerWheelManager: no picture template or no carousel to put pictures on");
        return;
    }
    for (size_t i = 0; i < fruitsPositions.size(); ++i) {
        if (!fruitsPositions[i]) continue;
        SceneObject* o = Instantiate(*FruitTemplate.Get(), fruitParent.Get());
        o->GetTransform()->SetLocalPosition(fruitsPositions[i]->LocalPosition());
        o->SetName(fruitsPositions[i]->Owner()->Name());
        // Later loops use the RotateObject of everything in fruits_Object without a check, so an
        // object lacking one is destroyed before it can join the list.
        if (!o->GetComponent<RotateObject>()) {
            LogSink::Error("SpinnerWheelManager: the picture template has no RotateObject");
            Destroy(o);
            return;
        }
        fruits_Object.emplace_back(o);
    }
    RefereshAllImages();
}

// Deals a kind to every picture and puts it back on the carousel, whether it is new, still riding
// or lying in a bowl from the last game.
void SpinnerWheelManager::RefereshAllImages() {
    for (int attempt = 0; attempt < kDealAttempts; ++attempt) {
        // Each attempt starts from empty records, or pictures of the deal just rejected would
        // still be counted.
        spriteAssignmentCount.clear();
        fruitsIndex.clear();
        indexList = RandomIndexes();
        // No numbers means no atlas pictures, and another attempt would not change that. The
        // records stay empty and the choice of bowls then declines the game.
        if (indexList.empty()) break;
        for (size_t i = 0; i < fruits_Object.size(); ++i) {
            SceneObject* o = fruits_Object[i].Get();
            if (!o) continue;
            auto* picture = o->GetComponent<RotateObject>();
            // A picture from the last game may still be a child of its bowl. It changes parent
            // before it is placed, because the slot's position is local to the carousel.
            if (o->GetTransform()->Parent() != fruitParent.Get())
                o->GetTransform()->SetParent(fruitParent.Get());
            if (i < fruitsPositions.size() && fruitsPositions[i])
                o->GetTransform()->SetLocalPosition(fruitsPositions[i]->LocalPosition());
            // Landing normally restores this layer, but a picture whose flight was cut short by a
            // restart is still on the selection layer.
            picture->ChangeSortingLayer(DEFALUT_LAYER);
            picture->ChangeSpriteInteractionLayer(SpriteMaskInteraction::VisibleOutsideMask);
            DealPicture(picture, i);
        }
        if (CarouselHasTwoKinds()) break;
    }
    // Still one kind after every deal (a carousel of one or two slots, say): the second slot
    // takes another of the drawn pictures.
    if (!CarouselHasTwoKinds() && indexList.size() >= 2 && fruits_Object.size() >= 2 && fruits_Object[1]) {
        auto* picture = fruits_Object[1]->GetComponent<RotateObject>();
        // Any drawn number other than the one on show will do. If the draw began 4, 7 and every
        // picture got 4, k is 7; if they all got 7, k is 4.
        const int k = indexList[0] == fruitsIndex.front() ? indexList[1] : indexList[0];
        // The picture must leave the list of its old kind, or that bowl would wait for a picture
        // that now shows something else. Two slots that both held 4 end as one of each kind.
        std::erase_if(spriteAssignmentCount[fruitsIndex.front()],
                      [picture](const Ref<RotateObject>& r) { return r.Get() == picture; });
        picture->SetSprite(PictureSprite(k));
        picture->SetIndexValue(k);
        spriteAssignmentCount[k].emplace_back(picture);
        fruitsIndex.push_back(k);
    }
    // Movement starts only after the final deal, and undoes the DisableTheMovment of EndTheGame.
    for (auto& o : fruits_Object)
        if (o) o->GetComponent<RotateObject>()->EnableTheMovement();
}

// Picks the kinds of the two bowls from those on the carousel, shows them with their counts and
// hangs the hint hand on a picture of the first kind.
void SpinnerWheelManager::AssignRandomFruitsInSelection() {
    if (!CarouselHasTwoKinds()) {
        LogSink::Error("SpinnerWheelManager: the carousel has fewer than two kinds of picture; no game");
        // Zero counts do not set off a victory here, because only Landed tests them.
        fruit_01 = fruit_02 = -1;
        noOfFruit_1 = noOfFruit_2 = 0;
        return;
    }
    // An ordered pair of distinct kinds, each pair as likely as by drawing until they differ.
    const int n = static_cast<int>(fruitsIndex.size());
    // With four kinds and a = 1, b is drawn from 0 to 2: 0 stays, 1 becomes 2 and 2 becomes 3.
    // Stepping over a this way needs no second draw.
    const int a = Random::Range(0, n);
    int b = Random::Range(0, n - 1);
    if (b >= a) ++b;
    fruit_01 = fruitsIndex[static_cast<size_t>(a)];
    fruit_02 = fruitsIndex[static_cast<size_t>(b)];
    if (panel_01)
        if (auto* s = panel_01->GetComponent<SpriteRenderer>()) s->sprite = PictureSprite(fruit_01);
    if (panel_02)
        if (auto* s = panel_02->GetComponent<SpriteRenderer>()) s->sprite = PictureSprite(fruit_02);
    // Each target is the number of pictures of that kind now riding, so emptying the carousel of
    // both kinds is exactly what ends the game.
    noOfFruit_1 = static_cast<int>(spriteAssignmentCount[fruit_01].size());
    noOfFruit_2 = static_cast<int>(spriteAssignmentCount[fruit_02].size());
    if (spriteCountText_01) spriteCountText_01->text = std::to_string(noOfFruit_1);
    if (spriteCountText_02) spriteCountText_02->text = std::to_string(noOfFruit_2);

    // One hand per game: the last game's goes first, or every game would leave one behind.
    if (currentTuto) Destroy(currentTuto.Get());
    currentTuto = nullptr;
    RotateObject* first = spriteAssignmentCount[fruit_01].front().Get();
    if (!handTutorial || !first) return;
    // As a child of the picture the hand rides the carousel along with it.
    SceneObject* hand = Instantiate(*handTutorial.Get(), first->GetTransform());
    hand->GetTransform()->SetLocalPosition({0, 0, 0});
    if (auto* tap = hand->GetComponent<FingerTapScript>()) {
        tap->SetTargetTransform(first->GetTransform(), true, -1);
        // Over its picture, which it would otherwise tie with.
        tap->SetHandTutoOrder(first->SortingOrderOfSprite() + 1);
    }
    currentTuto = hand;
    HandTutorialVisibility(true);
}

void SpinnerWheelManager::SetIndexes() {
    animalIndexes.clear();
    for (int i = 0; i < static_cast<int>(animalOjbects.size()); ++i) animalIndexes.push_back(i);
}

// Goes through the animals in turn, despite the name: three animals give 0, 1, 2, 0. The index may
// rest one past the end between calls and is wrapped at the next one. The list must not be empty,
// which EnableTheAnimal checks.
int SpinnerWheelManager::SelectRandomAnimalIndex() {
    if (currentAnimalIndex >= static_cast<int>(animalOjbects.size())) currentAnimalIndex = 0;
    return currentAnimalIndex++;
}

// Makes the next animal current and leaves it at its fianlPosition; the caller slides it in. An
// empty entry uses up its turn and sets no current animal, so that game runs without one.
void SpinnerWheelManager::EnableTheAnimal() {
    if (animalOjbects.empty()) return;
    const int index = SelectRandomAnimalIndex();
    SceneObject* animal = animalOjbects[static_cast<size_t>(index)].Get();
    if (!animal) return;
    // With a single animal the one leaving is the one coming: its exit would hide it again.
    Tweens::Kill(animal->GetTransform());
    animal->SetActive(true);
    animal->GetTransform()->SetLocalPosition(Vector3(animalPosition.fianlPosition, 0));
    // The victory grows the animal to animalFinalScale, so an animal on its second turn has to be
    // shrunk again.
    animal->GetTransform()->SetLocalScale(animalInitialScale);
    if (auto* anim = animal->GetComponent<AnimationsHandler>()) anim->PlayIdleAniamiton();
    currentSelectedAnimal = animal;
}

void SpinnerWheelManager::HandTutorialVisibility(bool visible) {
    if (currentTuto) currentTuto->SetActive(visible);
}

void SpinnerWheelManager::SetHandTutorialParent(Transform* parent) {
    if (currentTuto) currentTuto->GetTransform()->SetParent(parent);
}

void SpinnerWheelManager::DOMoveObjectTOPanel1(Transform* picture) {
    SendToBowl(picture, 1);
}

void SpinnerWheelManager::DOMoveObjectToPanel2(Transform* picture) {
    SendToBowl(picture, 2);
}

// Moves a picture from the carousel into a bowl and leaves the counting to Landed. The caller
// picks the bowl; the picture's kind is not compared with it here.
void SpinnerWheelManager::SendToBowl(Transform* picture, int bowl) {
    Transform* into = (bowl == 1 ? bowl_01 : bowl_02).Get();
    Collider2D* area = (bowl == 1 ? bowlArea_01 : bowlArea_02).Get();
    auto* rotate = picture ? picture->Owner()->GetComponent<RotateObject>() : nullptr;
    if (!into || !area || !rotate) return;
    HandTutorialVisibility(false);
    // The parent changes before the flight, since the target is in the bowl's local space. It also
    // means that the picture leaves with the bowl at the victory.
    picture->SetParent(into);
    int& order = bowl == 1 ? panel1ObjOrder : panel2ObjOrder;
    rotate->ChangeSortingLayer(SELECTION_LAYER);
    // The order rises with every picture, so a later one lies over the earlier ones of the same
    // bowl. It starts at 1, so the first gets 2.
    rotate->SetSpriteOrder(++order);
    bool& first = bowl == 1 ? firstObjectInPanel1 : firstObjectInPanel2;
    Vector3 target = into->InverseTransformPoint(area->GetTransform()->Position());
    // The first picture lands on the centre of the bowl's area; later ones are scattered by up to
    // 0.4 sideways and given a random depth, so that they don't stack exactly.
    if (!first) {
        target.x += Random::Range(-0.4f, 0.4f);
        target.z = Random::Range(-0.5f, 0.5f);
    }
    first = false;
    // The flight can outlast the picture, so the callback holds a reference that it can test
    // instead of a bare pointer.
    Ref<Transform> landed = picture;
    Tween::LocalMove(picture, target, 0.5f).OnComplete([this, landed, bowl] {
        if (landed) Landed(landed.Get(), bowl);
    });
    if (selectSound) ShellServices::PlaySound(selectSound);
}

// Counts down at the end of the flight and not at the tap, so the victory cannot begin while the
// last picture is in the air.
void SpinnerWheelManager::Landed(Transform* picture, int bowl) {
    int& left = bowl == 1 ? noOfFruit_1 : noOfFruit_2;
    left = std::max(0, left - 1);
    if (TextRenderer* label = (bowl == 1 ? spriteCountText_01 : spriteCountText_02).Get())
        label->text = std::to_string(left);
    if (auto* rotate = picture->Owner()->GetComponent<RotateObject>())
        rotate->ChangeSortingLayer(DEFALUT_LAYER);
    if (noOfFruit_1 == 0 && noOfFruit_2 == 0) {
        // A victory already under way is stopped before another starts, so two never run together.
        StopVictory();
        _victory = StartRoutine(Victory());
    }
}

Routine SpinnerWheelManager::Victory() {
    co_await Wait::Seconds(2.f);
    MoveBowlOut_1();
    MoveBowlOut_2();
    Transform* animal = currentSelectedAnimal ? currentSelectedAnimal->GetTransform() : nullptr;
    TweenSequence s = Tween::Sequence();
    s.SetTarget(Owner());
    if (animal) {
        s.Append(MoveAlong(animal, 1, 5, 0.3f).OnStart([this] { PlayInOut(); }));
        // Joined to the jump, so the carousel leaves and the animal grows while it rises.
        if (fruitParent)
            s.Join(Tween::LocalMove(fruitParent.Get(), Vector3(wheelPosition.fianlPosition, 0), 0.3f));
        s.Join(Tween::Scale(animal, animalFinalScale, 0.3f));
        // MoveAlong reads the position now, while the sequence is being built, so both legs use
        // the x and z from before the jump and the animal comes down where it stood.
        s.Append(MoveAlong(animal, 1, 0, 0.3f));
    } else if (fruitParent) {
        s.Append(Tween::LocalMove(fruitParent.Get(), Vector3(wheelPosition.fianlPosition, 0), 0.3f));
    }
    s.OnComplete([this] {
        // Stays off until the entrance at the end of EndTheGame has finished.
        if (colliderForChangingObjectMaking) colliderForChangingObjectMaking->SetActive(false);
        if (currentSelectedAnimal)
            if (auto* anim = currentSelectedAnimal->GetComponent<AnimationsHandler>())
                anim->PlayVictoryAnimation();
        ++_victories;
        GameScreenHandler::VictoryAnim();
    });
    // The routine ends here while the sequence plays on, so the handle is kept for StopVictory.
    _victorySequence = s;
}

// A victory is first a waiting routine and then a sequence, and a restart can fall in either part,
// so both are stopped.
void SpinnerWheelManager::StopVictory() {
    StopRoutine(_victory);
    _victorySequence.Kill();
}

// Takes the position into this object's space, replaces one coordinate and goes back to world
// space. From (2, 1, 0), axis 0 with value -9 gives (-9, 1, 0), whatever the scale of the
// activity. The start is read at the call, not when the tween begins.
TweenHandle SpinnerWheelManager::MoveAlong(Transform* t, int axis, float value, float seconds) const {
    const Transform* root = GetTransform();
    Vector3 p = root->InverseTransformPoint(t->Position());
    p[axis] = value;
    return Tween::Move(t, root->TransformPoint(p), seconds);
}

void SpinnerWheelManager::MoveBowlOut_1() {
    if (bowl_01) MoveAlong(bowl_01.Get(), 0, -9, 0.5f);
}

void SpinnerWheelManager::MoveBowlOut_2() {
    if (bowl_02) MoveAlong(bowl_02.Get(), 0, 7, 0.5f);
}

// Clears away the finished or interrupted game and starts the next. Old tweens must stop before
// the pictures are dealt again, and the old animal's exit must start before EnableTheAnimal, which
// cancels it if the same animal comes back.
void SpinnerWheelManager::EndTheGame() {
    // A restart while the last game still celebrates would carry its victory into the new one.
    StopVictory();
    if (currentSelectedAnimal) {
        // The callback needs its own reference, because currentSelectedAnimal soon names the next
        // animal.
        Ref<SceneObject> leaving = currentSelectedAnimal;
        MoveAlong(leaving->GetTransform(), 0, 10, 0.2f).OnComplete([leaving] {
            if (leaving) leaving->SetActive(false);
        });
        currentSelectedAnimal = nullptr;
    }
    // The new game's first picture in each bowl is again centred and lowest in the drawing order.
    firstObjectInPanel1 = firstObjectInPanel2 = true;
    panel1ObjOrder = panel2ObjOrder = 1;
    spriteAssignmentCount.clear();
    fruitsIndex.clear();
    for (auto& o : fruits_Object) {
        if (!o) continue;
        o->GetComponent<RotateObject>()->DisableTheMovment();
        // A picture still flying to a bowl would land in the new game and count there.
        Tweens::Kill(o->GetTransform());
    }
    if (BowlMovement* bowls = BowlMovement::Instance()) bowls->MoveBowlToOriginalPos();
    RefereshAllImages();
    AssignRandomFruitsInSelection();
    EnableTheAnimal();
    ++_games;

    TweenSequence s = Tween::Sequence();
    s.SetTarget(Owner());
    if (fruitParent)
        s.Append(Tween::LocalMove(fruitParent.Get(), Vector3(wheelPosition.initialPosition, 0), 0.5f));
    if (currentSelectedAnimal)
        s.Append(Tween::LocalMove(currentSelectedAnimal->GetTransform(),
                                  Vector3(animalPosition.initialPosition, 0), 0.5f)
                     .OnStart([this] { PlayInOut(); }));
    s.OnComplete([this] {
        if (colliderForChangingObjectMaking) colliderForChangingObjectMaking->SetActive(true);
    });
}
