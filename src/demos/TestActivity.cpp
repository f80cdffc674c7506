/*
 * Pops the balloon under a new touch and celebrates once none is left. Update finds the balloon,
 * and Pop plays the effects, hides it and checks the rest. A balloon's active state is the record
 * of whether it is popped, shared by the touch handling, AllPopped and the autoplay routine.
 */
#include "demos/TestActivity.h"

#include "autoplay/AutoplayFinger.h"
#include "platform/anim/Tween.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "shell/ShellServices.h"
#include "shell/gamehost/GameScreenHandler.h"

void TestActivity::Reflect(ClassBuilder<TestActivity>& t) {
    t.Field("balloons", &TestActivity::balloons)
        .Field("popSound", &TestActivity::popSound)
        .Field("cheerSound", &TestActivity::cheerSound);
}

bool TestActivity::AllPopped() const {
    // Empty references are skipped, so they count as popped; an empty list gives true.
    for (const auto& b : balloons)
        if (b && b->ActiveSelf()) return false;
    return true;
}

void TestActivity::Update() {
    Camera* cam = Camera::Main();
    if (!cam || Input::TouchCount() == 0) return;
    Touch touch = Input::GetTouch(0);
    // Acting on the first frame of the touch means a held or sliding finger pops nothing more.
    if (touch.phase != TouchPhase::Began) return;
    Vector3 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    for (Collider2D* hit : Physics2D::OverlapPointAll({world.x, world.y})) {
        // Returning after the first match limits a tap to one balloon, even where several overlap.
        for (const auto& b : balloons)
            if (b && b.Get() == hit->Owner() && b->ActiveSelf()) return Pop(b.Get());
    }
}

void TestActivity::Pop(SceneObject* balloon) {
    ShellServices::PlaySound(popSound);
    GameScreenHandler::SpawnStar(balloon->GetTransform()->Position());
    // Must come before AllPopped, which would otherwise still find this balloon active and miss
    // the last pop.
    balloon->SetActive(false);
    if (_celebrated || !AllPopped()) return;
    _celebrated = true;
    ShellServices::PlaySound(cheerSound);
    GameScreenHandler::VictoryAnim();
    GameScreenHandler::VictoryConfetti();
}

Routine TestActivityAutoplay::Play() {
    // The hook may sit below the activity or above it, so the search goes up first and then down
    // from its owner.
    TestActivity* game = GetComponentInParent<TestActivity>();
    if (!game) game = Owner()->GetComponentInChildren<TestActivity>();
    if (!game) co_return;
    for (size_t i = 0; i < game->balloons.size(); ++i) {
        SceneObject* b = game->balloons[i].Get();
        // Read afresh after the waits of the previous turn, since balloons may have been popped or
        // removed in the meantime.
        if (!b || !b->ActiveSelf()) continue;
        co_await AutoplayFinger::TapWorld(b->GetTransform()->Position());
        co_await Wait::Seconds{0.4f};
    }
}
