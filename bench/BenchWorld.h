#pragma once
#include "Game.h"
#include "platform/app/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"

// A fresh engine and game between benchmark runs, with every type content may name registered.
inline void ResetBenchWorld() {
    RegisterEngineTypes();
    RegisterGameTypes();
    ResetEngine();
    ResetGameState();
}

// What an activity is benchmarked on: the built content, a 720x1280 screen, seed 1 and the main
// camera; with `touches`, the raycaster and event system that deliver pointer events.
inline void BenchStage(bool touches) {
    Template::ClearCache();
    Random::InitState(1);
    Paths::SetContentDir(TOYPHONE_CONTENT_DIR);
    Screen::SetSize(720, 1280);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    if (!touches) return;
    cam->AddComponent<Physics2DRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}
