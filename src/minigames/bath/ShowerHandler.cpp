#include "minigames/bath/ShowerHandler.h"

#include "minigames/bath/BathTheAnimalManager.h"
#include "platform/anim/Tween.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

void ShowerHandler::Reflect(ClassBuilder<ShowerHandler>& t) {
    t.Field("dragDelay", &ShowerHandler::dragDelay)
        .Seconds(5)
        .Field("waterEffect", &ShowerHandler::waterEffect);
}

void ShowerHandler::Awake() {
    thisTransform = GetTransform();
    // Swishing is measured in the activity's own space (the parent's), as the shower hangs in it.
    defaultXValue = GetTransform()->LocalPosition().x;
}

void ShowerHandler::OnPointerDown(PointerEventData&) {
    BathTheAnimalManager* m = BathTheAnimalManager::Instance();
    if (isShowerOn || !m || m->showerDone) return;
    m->PlaySound(m->bathWater);
    m->HandTapTutorialVisibility(false);
    m->isTapHandTutoOn = true;
    m->StopTheTappingTutorial();
    OnShowerOn.Invoke();
    if (ParticleSystem* w = waterEffect.Get()) {
        w->loop = true;
        w->Play();
    }
    isShowerOn = true;
}

void ShowerHandler::OnDrag(PointerEventData& e) {
    if (!isShowerOn) return;
    if (!_camera) _camera = Camera::Main();
    Transform* t = GetTransform();
    Vector3 world =
        _camera ? _camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vector3(e.position, 0);
    const float x = t->Parent() ? t->Parent()->InverseTransformPoint(world).x : world.x;
    if (x < defaultXValue - 1 || x >= defaultXValue + 1) return;
    Tween::LocalMoveX(t, x, dragDelay * 0.5f).SetEase(Ease::OutBack);
}

void ShowerHandler::OnPointerUp(PointerEventData&) {
    // Only the release of a press that turned the water on: a tap after the foam is gone would
    // otherwise pull the towel back in the middle of drying.
    if (!isShowerOn) return;
    BathTheAnimalManager* m = BathTheAnimalManager::Instance();
    if (m) m->StopSound();
    OnShowerOff.Invoke();
    if (ParticleSystem* w = waterEffect.Get()) {
        w->loop = false;
        w->Stop();
    }
    isShowerOn = false;
    if (m && m->showerDone) StartRoutine(AfterShower());
}

Routine ShowerHandler::AfterShower() {
    co_await Wait::Seconds(1.5f);
    if (BathTheAnimalManager* m = BathTheAnimalManager::Instance()) {
        m->MoveShowerToFinalPosition();
        m->MoveTowelToInitialPosition();
    }
}
