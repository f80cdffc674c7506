#pragma once
#include <string>

#include "interaction/Entity.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/input/VirtualFinger.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "support/Harness.h"

// An activity's template from the built content in a scene of its own: a main camera with the
// 2D raycaster (drop zones left out, as in the game scene) and an event system, so a test finger
// plays it. There is no game screen: whatever it would do is skipped. With `framework` the
// facade and its handlers come first (sounds heard, templates loaded by address).
struct ActivityFixture {
    Harness h;
    VirtualFinger finger;
    SceneObject* activity = nullptr;

    explicit ActivityFixture(const std::string& templatePath, int width = 720, int height = 1280,
                             bool framework = false) {
        if (framework) {
            h.DataDir();
            h.BootFramework();
        }
        Screen::SetSize(width, height);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        cam->AddComponent<Physics2DRaycaster>()->eventMask = ~(1 << Entity::InteractionLayer());
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto t = Template::Load(templatePath);
        if (t) activity = Instantiate(*t);
        h.Step();
    }
    ~ActivityFixture() { Screen::SetSize(720, 1280); }

    // Press on `from`, carry to `to`, hold there until the object has caught up, release.
    void Drag(Vector3 from, Vector3 to) {
        finger.DownWorld(from);
        h.Step();
        for (int i = 1; i <= 6; ++i) {
            finger.MoveWorld(from + (to - from) * (i / 6.f));
            h.Step();
        }
        h.Advance(0.4f);
        finger.UpWorld(to);
        h.Step();
    }
};
