/*
 * Animates the waiting animal, the traveller and the home, looking them up through the
 * MazeGameManager on the same object at every call. SendOff hides the animal and starts a routine
 * that sets the traveller hopping; WelcomeHome later stops that hop and shrinks the traveller into
 * its home.
 */
#include "minigames/maze/MazeCast.h"

#include "minigames/maze/MazeGameManager.h"
#include "platform/anim/Tween.h"
#include "shell/gamehost/GameScreenHandler.h"

namespace {
// The art is the first child, so hops and pops leave the object's own place to the maze.
Transform* ArtOf(SceneObject* o) {
    if (!o) return nullptr;
    return o->ChildCount() > 0 ? o->Child(0)->GetTransform() : o->GetTransform();
}
}  // namespace

void MazeCast::Reflect(ClassBuilder<MazeCast>& t) {
    t.Field("hopHeight", &MazeCast::hopHeight)
        .Field("hopSeconds", &MazeCast::hopSeconds)
        .Method("Cheer", &MazeCast::Cheer)
        .Method("SendOff", &MazeCast::SendOff)
        .Method("WelcomeHome", &MazeCast::WelcomeHome);
}

MazeGameManager* MazeCast::Manager() const {
    return GetComponent<MazeGameManager>();
}

void MazeCast::Cheer() {
    MazeGameManager* m = Manager();
    if (Transform* art = m ? ArtOf(m->StartObject()) : nullptr) {
        // An earlier punch is ended first, so quick repeated cheers do not add up and shift the
        // art.
        Tweens::Kill(art, true);
        Tween::PunchPosition(art, {0, hopHeight * 2, 0}, 0.45f, 4, 0.5f);
    }
}

void MazeCast::SendOff() {
    MazeGameManager* m = Manager();
    if (SceneObject* waiting = m ? m->StartObject() : nullptr) waiting->SetActive(false);
    StartRoutine(HopWhenMade());
}

Routine MazeCast::HopWhenMade() {
    // The traveller is made right after the travel's start is announced.
    co_await Wait::NextFrame{};
    MazeGameManager* m = Manager();
    // The hop has no end of its own: the art swings between its resting height and hopHeight above
    // it until WelcomeHome kills the tween.
    if (Transform* art = m ? ArtOf(m->Traveller()) : nullptr)
        Tween::LocalMoveY(art, art->LocalPosition().y + hopHeight, hopSeconds)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
}

void MazeCast::WelcomeHome() {
    MazeGameManager* m = Manager();
    if (!m) return;
    SceneObject* traveller = m->Traveller();
    SceneObject* home = m->EndObject();
    if (traveller && home) {
        Transform* t = traveller->GetTransform();
        Tweens::Kill(traveller);
        // The hop was started on the art, so it is killed there, apart from the tweens on the
        // traveller itself.
        Tweens::Kill(ArtOf(traveller));
        Vector3 door = home->GetTransform()->Position();
        Tween::Move(t, {door.x, door.y - 0.2f, t->Position().z}, 0.35f).SetEase(Ease::InQuad);
        Tween::Scale(t, 0.3f, 0.35f)
            .SetEase(Ease::InQuad)
            .OnComplete([traveller = Ref<SceneObject>(traveller)] {
                if (traveller) traveller->SetActive(false);
            });
    }
    if (Transform* art = ArtOf(home)) {
        // The delay equals the 0.35 s the traveller takes to shrink, so the home pops just as it
        // vanishes.
        Tween::PunchScale(art, {0.18f, 0.18f, 0}, 0.5f, 5, 0.6f).SetDelay(0.35f);
        GameScreenHandler::SpawnStar(art->Position());
    }
}
