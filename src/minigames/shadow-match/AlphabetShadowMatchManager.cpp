/*
 * Runs the letter-to-shadow game as a row of slots that slides in and out. Start fills the slots,
 * and the scene's reveal shuffles the letters and brings them in. A right drop enters at OnEnd and
 * continues in CorrectDrop, which sends the letter away, adds the next and retargets the shadow,
 * or starts Celebration after the last; RestartTheGame then begins again. Two numbers drive this:
 * counter is the letter the shadow wants and alphabetCounter the next to be made, so the row holds
 * the letters from counter up to alphabetCounter - 1.
 */
#include "minigames/shadow-match/AlphabetShadowMatchManager.h"

#include <algorithm>

#include "framework/SoundManager.h"
#include "interaction/Container.h"
#include "interaction/CustomExtensions.h"
#include "interaction/Draggable.h"
#include "minigames/shadow-match/MovementHandler.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/tutorials/FingerDragDropTutoScript.h"

void AlphabetShadowMatchManager::Reflect(ClassBuilder<AlphabetShadowMatchManager>& t) {
    t.Field("shadowObject", &AlphabetShadowMatchManager::shadowObject)
        .Field("shadowSprite", &AlphabetShadowMatchManager::shadowSprite)
        .Field("animatedAlphabets", &AlphabetShadowMatchManager::animatedAlphabets)
        .Field("positions", &AlphabetShadowMatchManager::positions)
        .Field("endParticleEffect", &AlphabetShadowMatchManager::endParticleEffect)
        .Field("timeForCompletion", &AlphabetShadowMatchManager::timeForCompletion)
        .Field("upperPanelColor", &AlphabetShadowMatchManager::upperPanelColor)
        .Field("shadowSprites", &AlphabetShadowMatchManager::shadowSprites)
        .Field("handTutorial", &AlphabetShadowMatchManager::handTutorial)
        .Field("backgroundSound", &AlphabetShadowMatchManager::backgroundSound)
        .Field("OnRightSelect", &AlphabetShadowMatchManager::OnRightSelect)
        .Field("victorySound", &AlphabetShadowMatchManager::victorySound)
        .Field("victoryAnimals", &AlphabetShadowMatchManager::victoryAnimals)
        .Field("shadowBg", &AlphabetShadowMatchManager::shadowBg)
        .Field("startIndex", &AlphabetShadowMatchManager::startIndex)
        .Field("endIndex", &AlphabetShadowMatchManager::endIndex)
        .Field("counter", &AlphabetShadowMatchManager::counter)
        .Field("alphabetCounter", &AlphabetShadowMatchManager::alphabetCounter)
        .Method("RestartTheGame", &AlphabetShadowMatchManager::RestartTheGame)
        .Method("MoveAllIn", &AlphabetShadowMatchManager::MoveAllIn)
        .Method("MoveAllOut", &AlphabetShadowMatchManager::MoveAllOut)
        .Method("OnRightPick", &AlphabetShadowMatchManager::OnRightPick)
        .Method("HandTutorialVisiblity", &AlphabetShadowMatchManager::HandTutorialVisiblity);
}

// Fixed positions in this class are written in the activity's own space and pass through here
// before they reach a tween or transform in world units.
Vector3 AlphabetShadowMatchManager::World(Vector3 local) const {
    return GetTransform()->TransformPoint(local);
}

void AlphabetShadowMatchManager::Start() {
    _music.Play(this, backgroundSound);
    GameScreenHandler::OnSceneReveal.AddListener(Ref<Object>(this), [this] { OnSceneRevealed(); });
    GameScreenHandler::ChangeUpperPanelColor(upperPanelColor);
    _atlas = shadowSprites.empty() ? nullptr : SpriteAtlas::Load(shadowSprites);
    HandTutorialVisiblity(false);
    // The row is built now but stays unshuffled, with the shadow moved away, until OnSceneRevealed
    // brings both in.
    CreateObject();
}

void AlphabetShadowMatchManager::OnDestroy() {
    _music.Stop();
    SingletonComponent::OnDestroy();
}

void AlphabetShadowMatchManager::OnSceneRevealed() {
    ShuffleAllAlphabets();
    MoveAllIn();
}

// Makes one letter at a position in the activity's space and adds it to the row. An unknown number
// or empty template gives null and leaves the row unchanged, though callers have already moved
// alphabetCounter past that number.
SceneObject* AlphabetShadowMatchManager::MakeLetter(int number, Vector3 at) {
    if (number < 0 || number >= static_cast<int>(animatedAlphabets.size()) || !animatedAlphabets[number]) {
        LogSink::Error("AlphabetShadowMatchManager: no letter template " + std::to_string(number));
        return nullptr;
    }
    // Under the activity rather than at the scene's root, so the letter shares the scale the
    // game screen gives the activity.
    SceneObject* letter = Instantiate(*animatedAlphabets[number].Get(), GetTransform());
    letter->GetTransform()->SetPosition(World(at));
    letter->SetName(ALPHABRT_PTREFIX + std::to_string(number));
    // The shadow's Container carries the same kind of text tag from TagShadow; letter 4 fits when
    // both read \"4\".
    if (auto* d = letter->GetComponent<Draggable>()) d->tagToCompare = std::to_string(number);
    alphabetObjects.emplace_back(letter);
    return letter;
}

// Fills the empty row, one letter per slot. With startIndex 0, endIndex 25 and three slots it
// makes letters 0, 1 and 2 and leaves alphabetCounter at 3. An empty slot is skipped without using
// up a letter.
void AlphabetShadowMatchManager::CreateObject() {
    MoveShadowImgae(yAfterValue, 0);
    for (size_t i = 0; i < positions.size(); ++i) {
        // More slots than letters left: the row is only as long as what remains.
        if (alphabetCounter > endIndex) break;
        Transform* slot = positions[i].Get();
        if (!slot) continue;
        const int number = alphabetCounter++;
        SceneObject* letter = MakeLetter(number, GetTransform()->InverseTransformPoint(slot->Position()));
        if (!letter) continue;
        // The tutorial hand starts from the first letter because that is the one the shadow asks
        // for first. Being a child of the slot, the hand slides in along with it.
        if (!isFirstTime && number == startIndex && handTutorial) {
            handTutorial->GetTransform()->SetParent(slot, true);
            handTutorial->ChangeStartTarget(letter->GetTransform());
        }
    }
}

// Adds the letter that replaces the matched one and brings the row back. Once alphabetCounter has
// passed endIndex nothing is added, so the row gets one shorter with every match. The place p
// hardly matters, as the shuffle moves the letter into a slot straight away.
void AlphabetShadowMatchManager::CreateNewObject(Vector2 p) {
    if (alphabetCounter <= endIndex) {
        const int number = alphabetCounter++;
        MakeLetter(number, GetTransform()->InverseTransformPoint({p.x, p.y, 0}));
    }
    ShuffleAllAlphabets();
    MoveAllIn();
}

// Deals the letters out to the slots in a new order. References to destroyed letters go first, so
// the remaining ones fill the slots from the front and a short row leaves the last slots empty.
void AlphabetShadowMatchManager::ShuffleAllAlphabets() {
    std::erase_if(alphabetObjects, [](const Ref<SceneObject>& o) { return !o; });
    CustomExtensions::Shuffle(alphabetObjects);
    for (size_t k = 0; k < alphabetObjects.size() && k < positions.size(); ++k) {
        Transform* slot = positions[k].Get();
        if (!slot) continue;
        Transform* t = alphabetObjects[k]->GetTransform();
        t->SetPosition(slot->Position());
        // The MovementHandler belongs to the slot, so a letter slides in and out only as the
        // slot's child.
        t->SetParent(slot, true);
    }
}

void AlphabetShadowMatchManager::MoveAllIn() {
    for (auto& slot : positions)
        if (auto* m = slot ? slot->GetComponent<MovementHandler>() : nullptr) m->MoveInsideOftheScreen();
    MoveShadowImgae(yDefaultValue, TIME_FOR_MOVEMENT);
    // Despite its name, isFirstTime is false until the first slide-in and true from then on. A
    // restart does not clear it, so the hand tutorial starts only once.
    if (!isFirstTime) {
        isFirstTime = true;
        StartRoutine(ShowTutorialSoon());
    }
}

Routine AlphabetShadowMatchManager::ShowTutorialSoon() {
    co_await Wait::Seconds(0.5f);
    HandTutorialVisiblity(true);
    if (handTutorial) handTutorial->ShowTuto();
}

// Sends the slots out. The shadow moves with a duration of 0, unlike its timed return in
// MoveAllIn, so its picture can change while it is away.
void AlphabetShadowMatchManager::MoveAllOut() {
    for (auto& slot : positions)
        if (auto* m = slot ? slot->GetComponent<MovementHandler>() : nullptr) m->MoveOutOftheScreen();
    MoveShadowImgae(yAfterValue, 0);
}

void AlphabetShadowMatchManager::MoveShadowImgae(float y, float seconds) {
    if (shadowObject) Tween::LocalMoveY(shadowObject->GetTransform(), y, seconds);
}

void AlphabetShadowMatchManager::HandTutorialVisiblity(bool visible) {
    if (handTutorial) handTutorial->Owner()->SetActive(visible);
}

void AlphabetShadowMatchManager::OnRightPick() {
    if (OnRightSelect) ShellServices::PlaySound(OnRightSelect);
}

// Accepts a letter dropped on its shadow. The position is passed on to CorrectDrop as the place
// where the replacement is made.
void AlphabetShadowMatchManager::OnEnd(SceneObject* letter, Vector2 position) {
    // Only a letter of the row counts, and only once.
    auto it = std::find_if(alphabetObjects.begin(), alphabetObjects.end(),
                           [letter](const Ref<SceneObject>& o) { return o.Get() == letter; });
    if (!letter || it == alphabetObjects.end()) return;
    // A matched letter takes no more touches: grabbing it during its flight would stop the
    // flight that removes it and leave it on the board for the rest of the game.
    if (auto* d = letter->GetComponent<Draggable>()) d->SetIsDraggable(false);
    OnRightPick();
    // Handed over as a Ref and not as the bare pointer, because the routine waits before it uses
    // the letter again and has to notice if the letter is gone by then.
    StartRoutine(CorrectDrop(Ref<SceneObject>(letter), position));
}

// Carries out a match from the row's exit to the next shadow. The matched letter leaves
// alphabetObjects before the wait, so the later shuffle cannot put it back into a slot.
Routine AlphabetShadowMatchManager::CorrectDrop(Ref<SceneObject> letter, Vector2 position) {
    MoveAllOut();
    std::erase_if(alphabetObjects, [&](const Ref<SceneObject>& o) { return !o || o == letter; });
    if (endParticleEffect) endParticleEffect->SetActive(true);
    co_await Wait::Seconds(timeForCompletion);
    // The letter flies off to x = 10 in the activity's space and is destroyed on arrival. The
    // callback keeps its own copy of the reference because this routine has usually ended by then.
    if (letter)
        Tween::MoveX(letter->GetTransform(), World({10, 0, 0}).x, 0.5f).OnComplete([letter] {
            if (letter) Destroy(letter.Get());
        });
    if (endParticleEffect) endParticleEffect->SetActive(false);
    ++counter;
    // With endIndex 25, matching letter 25 raises counter to 26 and starts the celebration, so no
    // letter or picture is requested for 26.
    if (counter > endIndex) {
        StartRoutine(Celebration());
        co_return;
    }
    CreateNewObject(position);
    // No wait separates this from CreateNewObject, so the shadow gets its new picture and tag just
    // as its way back in begins.
    if (shadowSprite) shadowSprite->sprite = ShadowPicture(counter);
    TagShadow(counter);
}

// Looks up the shadow by prefix and number. A missing atlas or picture is logged and gives null,
// which callers assign as it is, leaving the renderer without a sprite.
std::shared_ptr<Sprite> AlphabetShadowMatchManager::ShadowPicture(int number) {
    std::shared_ptr<Sprite> s = _atlas ? _atlas->GetSprite(SHADOW_PREFIX + std::to_string(number)) : nullptr;
    if (!s)
        LogSink::Error("AlphabetShadowMatchManager: no picture " + SHADOW_PREFIX + std::to_string(number));
    return s;
}

void AlphabetShadowMatchManager::TagShadow(int number) {
    if (auto* c = shadowObject ? shadowObject->GetComponent<Container>() : nullptr)
        c->tagToCompare = std::to_string(number);
}

// Shows a random victory animal, then restarts. While _celebrating is set the autoplay regards no
// letter as ready.
Routine AlphabetShadowMatchManager::Celebration() {
    _celebrating = true;
    alphabetObjects.clear();
    // Works on a copy, so dropping the empty entries leaves the configured victoryAnimals list
    // alone.
    std::vector<Ref<SceneObject>> animals = victoryAnimals;
    std::erase_if(animals, [](const Ref<SceneObject>& o) { return !o; });
    if (!animals.empty()) {
        victoryAnimal = animals[static_cast<size_t>(Random::Range(0, static_cast<int>(animals.size())))];
        victoryAnimal->SetActive(true);
        TweenSequence s = Tween::Sequence();
        s.SetTarget(Owner());
        if (shadowBg) s.Append(Tween::MoveY(shadowBg.Get(), World({0, 10, 0}).y, 0.5f));
        // Appended after the background's move, so the background takes the first 0.5 s and the
        // animal the next. The celebration therefore counts after about 1 s, well inside the 4 s
        // wait below.
        s.Append(Tween::MoveY(victoryAnimal->GetTransform(), World({0, -0.5f, 0}).y, 0.5f));
        s.OnStart([this] {
            if (victorySound) ShellServices::PlaySound(victorySound);
        });
        s.OnComplete([this] {
            ++_celebrations;
            GameScreenHandler::VictoryAnim();
        });
    } else {
        // With no animal to show there is no sequence to wait for, so the celebration counts at
        // once.
        ++_celebrations;
        GameScreenHandler::VictoryAnim();
    }
    co_await Wait::Seconds(4.f);
    RestartTheGame();
}

// Moves the animal up out of the way and returns the background from height 10 to 2.27, one after
// the other, and only then rebuilds the board.
void AlphabetShadowMatchManager::RestartTheGame() {
    TweenSequence s = Tween::Sequence();
    s.SetTarget(Owner());
    if (victoryAnimal) s.Append(Tween::MoveY(victoryAnimal->GetTransform(), World({0, 15, 0}).y, 0.5f));
    if (shadowBg) s.Append(Tween::MoveY(shadowBg.Get(), World({0, 2.27f, 0}).y, 0.5f));
    s.OnComplete([this] {
        _celebrating = false;
        // Must come before CreateObject, which numbers its letters from alphabetCounter; otherwise
        // it would still be past endIndex and the row would stay empty. The shuffle then ties the
        // new letters to their slots, which MoveAllIn needs to carry them in.
        counter = alphabetCounter = startIndex;
        CreateObject();
        InitializeShadowObject();
        ShuffleAllAlphabets();
        MoveAllIn();
    });
}

// Points the shadow back at the first letter, in picture and in tag. It sets both shadowObject's
// own renderer and shadowSprite, whereas CorrectDrop changes only shadowSprite from letter to
// letter.
void AlphabetShadowMatchManager::InitializeShadowObject() {
    counter = startIndex;
    std::shared_ptr<Sprite> picture = ShadowPicture(counter);
    if (shadowObject)
        if (auto* own = shadowObject->GetComponent<SpriteRenderer>()) own->sprite = picture;
    if (shadowSprite) shadowSprite->sprite = picture;
    TagShadow(counter);
}
