/*
 * Turns soap contact into foam and shower time into fading. Trigger callbacks and Update gather
 * rubbing time until an entry spawns foam through BathTheAnimalManager, which counts the foamed
 * points. The static shower events then start and stop the Fade routine, which reports back by
 * setting the manager's showerDone.
 */
#include "minigames/bath/AnimalBodyPointsHandler.h"

#include <algorithm>

#include "minigames/bath/BathTheAnimalManager.h"
#include "minigames/bath/ShowerHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"

void AnimalBodyPointsHandler::Reflect(ClassBuilder<AnimalBodyPointsHandler>& t) {
    t.Field("start", &AnimalBodyPointsHandler::start)
        .Unit()
        .Field("end", &AnimalBodyPointsHandler::end)
        .Unit();
}

void AnimalBodyPointsHandler::Awake() {
    ShowerHandler::OnShowerOn.AddListener(Ref<Object>(this), [this] { OnShowerOn(); });
    ShowerHandler::OnShowerOff.AddListener(Ref<Object>(this), [this] { OnShowerOff(); });
}

void AnimalBodyPointsHandler::Update() {
    BathTheAnimalManager* m = BathTheAnimalManager::Instance();
    // Time adds up across touches and is not cleared on exit: 0.03 s on one touch and 0.04 s on
    // the next make 0.07 s, so the third entry foams.
    if (isSoapEnter && m && m->isObjectDragging) soapTiming += Time::DeltaTime();
}

void AnimalBodyPointsHandler::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->Owner()->CompareTag("Soap") || isSoapInstantiated) return;
    isSoapEnter = true;
    BathTheAnimalManager* m = BathTheAnimalManager::Instance();
    if (soapTiming <= MinRubSeconds || !m) return;
    SceneObject* foam = m->SpawnBubbles(GetTransform()->Position(), GetTransform());
    bubbles = foam;
    if (foam) bubblesParticleSystem = foam->GetComponentInChildren<ParticleSystem>();
    isSoapInstantiated = true;
    m->OnPointFoamed();
}

void AnimalBodyPointsHandler::OnTriggerExit2D(Collider2D*) {
    isSoapEnter = false;
}

void AnimalBodyPointsHandler::OnShowerOn() {
    if (isBubbleFaded) return;
    x = true;
    // One fade per point: a quick off and on must not leave a second one running at double speed.
    StopRoutine(_fading);
    _fading = StartRoutine(Fade());
}

void AnimalBodyPointsHandler::OnShowerOff() {
    x = false;
    StopRoutine(_fading);
}

Routine AnimalBodyPointsHandler::Fade() {
    if (!bubbles) co_return;
    // Taken anew at each shower-on, so the time the water was off is not counted, while the member
    // time keeps the progress already made.
    float last = BathTheAnimalManager::FirstFadeStep();
    while (x) {
        // With start 1 and end 0, time 0.5 gives alpha 0.5. The clamp stops alpha at end, so end
        // must be 0 or less for the fade to finish.
        const float alpha = start + (end - start) * std::clamp(time, 0.f, 1.f);
        time += BathTheAnimalManager::FadeStepSince(last);
        if (ParticleSystem* p = bubblesParticleSystem.Get()) {
            p->startColor.color.a = alpha;
            p->startColor.colorMax.a = alpha;
        }
        if (alpha <= 0) {
            // The first point to fade out sets this for the whole bath.
            if (BathTheAnimalManager* m = BathTheAnimalManager::Instance()) m->showerDone = true;
            isBubbleFaded = true;
            x = false;
            if (ParticleSystem* p = bubblesParticleSystem.Get()) p->Stop();
            co_return;
        }
        co_await Wait::Seconds(0.04f);
    }
}
