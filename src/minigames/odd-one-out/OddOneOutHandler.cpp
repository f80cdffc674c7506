/*
 * Runs the rounds of the odd-one-out game. Start loads the atlas, deals the first grid and puts
 * the rows out of view; the game screen's reveal fits the grid again and slides them in.
 * ShowCorrectObject closes the grid to taps, celebrates and starts NextGrid, which pauses, grows
 * the circle over the screen, moves the rows out and has ChangeSpirtes deal again. Dealing reopens
 * the taps and shrinks the circle, and the rows slide in after that. The cells read
 * canClickTheObject before they answer a tap, and ShowCorrectObject uses it to count a find once.
 */
#include "minigames/odd-one-out/OddOneOutHandler.h"

#include <algorithm>
#include <cmath>

#include "framework/PluginManager.h"
#include "minigames/odd-one-out/ObjectHandler.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/tutorials/FingerTapScript.h"

void OddOneOutHandler::Reflect(ClassBuilder<OddOneOutHandler>& t) {
    t.Field("oddObjectAtlas", &OddOneOutHandler::oddObjectAtlas)
        .Field("oddObjects", &OddOneOutHandler::oddObjects)
        .Field("correctSelectionObject", &OddOneOutHandler::correctSelectionObject)
        .Field("animationTransforms", &OddOneOutHandler::animationTransforms)
        .Field("uiCircle", &OddOneOutHandler::uiCircle)
        .Field("canvas", &OddOneOutHandler::canvas)
        .Field("upperPanelColor", &OddOneOutHandler::upperPanelColor)
        .Field("bgSound", &OddOneOutHandler::bgSound)
        .Field("correctSound", &OddOneOutHandler::correctSound)
        .Field("victorySound", &OddOneOutHandler::victorySound)
        .Field("handTutorial", &OddOneOutHandler::handTutorial)
        .Method("ChangeSpirtes", &OddOneOutHandler::ChangeSpirtes)
        .Method("HideHandTutorial", &OddOneOutHandler::HideHandTutorial)
        .Method("ShowCorrectObject", &OddOneOutHandler::ShowCorrectObject);
}

void OddOneOutHandler::Start() {
    _music.Play(this, bgSound);
    if (canvas) canvas->worldCamera = Camera::Main();
    GameScreenHandler::ChangeUpperPanelColor(upperPanelColor);
    // Every grid solved is celebrated and a new grid follows.
    GameScreenHandler::StayAfterVictory();
    _atlas = oddObjectAtlas.empty() ? nullptr : SpriteAtlas::Load(oddObjectAtlas);
    _pictures = _atlas ? static_cast<int>(_atlas->SpriteCount()) : 0;
    if (_pictures < 2)
        LogSink::Error("OddOneOutHandler: the atlas \"" + oddObjectAtlas + "\" has " +
                       std::to_string(_pictures) + " pictures; a grid needs two different ones");
    FitGridToScreen();
    RefillSpriteIndexes();
    ChangeSpirtes();
    StartAnimation(OutOfView, -OutOfView, 0);
    // The game screen has fitted the phone to the screen by the time it reveals.
    GameScreenHandler::OnSceneReveal.AddListener(this, [this] {
        FitGridToScreen();
        StartAnimation(0, 0, TIME_FOR_MOVEMENT);
    });
}

void OddOneOutHandler::FitGridToScreen() {
    // A tall narrow phone shows less width than the grid was laid out for: the whole grid
    // shrinks until its widest row fits, with a margin for the phone's frame.
    Camera* cam = Camera::Main();
    // The rows are expected to share the first row's parent; scaling that parent keeps cards and
    // gaps in proportion.
    Transform* grid =
        animationTransforms.empty() || !animationTransforms[0] ? nullptr : animationTransforms[0]->Parent();
    if (!cam || !grid) return;
    float widest = 0;
    for (auto& row : animationTransforms) {
        if (!row || row->ChildCount() == 0) continue;
        float lo = 1e9f, hi = -1e9f;
        for (int k = 0; k < row->ChildCount(); ++k) {
            Transform* cell = row->GetChild(k);
            // Half a card in world units: 1.76 at a scale of 0.5 gives 0.44. The absolute value
            // keeps a mirrored card from swapping its left and right edges.
            const float half = 0.5f * CellWidth * std::fabs(cell->LossyScale().x);
            lo = std::min(lo, cell->Position().x - half);
            hi = std::max(hi, cell->Position().x + half);
        }
        widest = std::max(widest, hi - lo);
    }
    const float budget = cam->ViewSize().x * ScreenShare;
    // The measured width already includes the present scale, so a repeated call with the same view
    // does not shrink the grid twice. A view 5 wide allows 0.8 of that, 4; a widest row of 5 then
    // scales the grid by 0.8. A grid that fits is left alone, never enlarged.
    if (widest > budget) grid->SetLocalScale(grid->LocalScale() * (budget / widest));
}

void OddOneOutHandler::OnDestroy() {
    _music.Stop();
    SingletonComponent::OnDestroy();
}

void OddOneOutHandler::RefillSpriteIndexes() {
    // Emptied first: a number left over from the last cycle must not be there twice, or a grid
    // could draw it as both its common and its odd picture and have no odd one to find.
    spriteIndexes.clear();
    // Numbers run from 0 to the count less one, so the atlas has to name its pictures that way
    // without gaps.
    for (int i = 0; i < _pictures; ++i) spriteIndexes.push_back(i);
}

// Takes the number out of the list, so two draws without a refill between them differ. The list
// must not be empty, and the code relies on Range leaving out its upper bound.
int OddOneOutHandler::DrawSpriteIndex() {
    const int k = Random::Range(0, static_cast<int>(spriteIndexes.size()));
    const int n = spriteIndexes[static_cast<size_t>(k)];
    spriteIndexes.erase(spriteIndexes.begin() + k);
    return n;
}

void OddOneOutHandler::ChangeSpirtes() {
    // A single number left cannot make a pair, so it is dropped and a new cycle begins. With 5
    // pictures, two grids use 4, the fifth is skipped, and the third grid draws from all 5 again.
    if (spriteIndexes.size() <= 1) RefillSpriteIndexes();
    // Also protects the atlas calls below: with no atlas the picture count is 0, the refilled list
    // stays empty and the function leaves here.
    if (spriteIndexes.size() < 2 || oddObjects.empty()) return;
    ++_grids;
    _common = DrawSpriteIndex();
    std::shared_ptr<Sprite> common = _atlas->GetSprite(ODD_OBJ_Prefix + std::to_string(_common));
    // Each cell goes back to the common picture and loses its mark before the new odd one is
    // chosen; otherwise the last grid's odd cell would still answer as correct.
    for (auto& cell : oddObjects) {
        auto* h = cell ? cell->GetComponent<ObjectHandler>() : nullptr;
        if (!h) continue;
        h->ChangeObjectSprite(common);
        h->isOdd = false;
    }
    _odd = DrawSpriteIndex();
    _oddCell = Random::Range(0, static_cast<int>(oddObjects.size()));
    Transform* oddCell = oddObjects[static_cast<size_t>(_oddCell)].Get();
    if (auto* h = oddCell ? oddCell->GetComponent<ObjectHandler>() : nullptr) {
        h->ChangeObjectSprite(_atlas->GetSprite(ODD_OBJ_Prefix + std::to_string(_odd)));
        h->isOdd = true;
    }
    if (handTutorial && oddCell)
        if (auto* tap = handTutorial->GetComponent<FingerTapScript>()) {
            // The target moves to the new odd cell even while the hand is hidden; ShowTutoMethod
            // runs only if the hand is active.
            tap->SetTargetTransform(oddCell, true, -1);
            if (handTutorial->ActiveSelf()) tap->ShowTutoMethod();
        }
    canClickTheObject = true;
    if (!uiCircle) return StartAnimation(0, 0, TIME_FOR_MOVEMENT);
    // The rows wait for the circle to shrink away, so their slide can be seen.
    Tween::Scale(uiCircle.Get(), Vector3(0, 0, 0), TIME_FOR_MOVEMENT).OnComplete([this] {
        StartAnimation(0, 0, TIME_FOR_MOVEMENT);
    });
}

// Rows are counted from 0, so the first one is even. Targets of 8 and -8 with no travel time hide
// the rows on opposite sides, and 0 for both brings them home; OutBack carries them a little past
// the target before they settle.
void OddOneOutHandler::StartAnimation(float evenObjPos, float oddObjPos, float time) {
    for (size_t i = 0; i < animationTransforms.size(); ++i)
        if (Transform* row = animationTransforms[i].Get())
            Tween::LocalMoveX(row, i % 2 == 0 ? evenObjPos : oddObjPos, time).SetEase(Ease::OutBack);
}

void OddOneOutHandler::HideHandTutorial() {
    isTutoOn = false;
    if (handTutorial) handTutorial->SetActive(false);
}

void OddOneOutHandler::ShowCorrectObject(Transform* cell) {
    // Without this, a second call in the same round would count the find again and start another
    // NextGrid.
    if (!canClickTheObject) return;
    canClickTheObject = false;
    ++_found;
    if (correctSelectionObject && cell) {
        Transform* ring = correctSelectionObject->GetTransform();
        // The small step in z keeps the ring out of the card's own plane.
        ring->SetPosition(cell->Position() + Vector3(0, 0, -0.1f));
        correctSelectionObject->SetActive(true);
        // The ring can only be seen to grow if it starts small, which is why NextGrid sets it back
        // to zero. The victory sound and animation hang on the end of this tween, so they need
        // both a ring and a cell.
        Tween::Scale(ring, Vector3(1, 1, 1), TIME_FOR_MOVEMENT).SetEase(Ease::OutBack).OnComplete([this] {
            if (victorySound) ShellServices::PlaySound(victorySound);
            GameScreenHandler::VictoryAnim();
        });
    }
    if (correctSound && PluginManager::Instance()) ShellServices::PlaySound(correctSound);
    StartRoutine(NextGrid());
}

Routine OddOneOutHandler::NextGrid() {
    // Counted from the find itself, so the ring's 0.5 s of growth falls within these 2.5 s.
    co_await Wait::Seconds(PauseAfterFound);
    // With a circle, this runs once the screen is covered, so the ring and the rows are reset
    // unseen. ChangeSpirtes comes last because it starts the way back by shrinking the circle and
    // sliding the rows in.
    auto next = [this] {
        if (correctSelectionObject) correctSelectionObject->GetTransform()->SetLocalScale({0, 0, 0});
        StartAnimation(OutOfView, -OutOfView, 0);
        ChangeSpirtes();
    };
    if (!uiCircle) {
        next();
        co_return;
    }
    Tween::Scale(uiCircle.Get(), Vector3(CircleCover, CircleCover, CircleCover), TIME_FOR_MOVEMENT)
        .OnComplete(next);
}
