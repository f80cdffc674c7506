#pragma once
#include <string>

#include "framework/GameScenes.h"
#include "interaction/Tappable.h"
#include "minigames/find-the-difference/FindTheDifference.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualFinger.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/gamehost/StarProgressPanel.h"
#include "shell/selection/CategoryManager.h"
#include "support/Harness.h"

// The game scene of the built content with "Find the difference" in the phone, as the grid opens
// it, waiting until the first puzzle has opened. Taps are real touches through the event system.
struct FindTheDifferenceVisit {
    VirtualFinger finger;  // first, so it outlives the harness
    Harness h;
    AudioRecorder sounds;

    FindTheDifferenceVisit() {
        h.DataDir();
        h.BootFramework();
        CategoryManager::SelectedCategory = "Find the difference";
        h.Boot(static_cast<int>(GameScenes::GameScene));
        h.RunUntil([this] { return Playing(); }, 10);
    }

    FindTheDifference* f() const { return FindTheDifference::Instance(); }
    // A puzzle is on screen, its circle open and nothing holds the touches.
    bool Playing() const {
        FindTheDifference* a = f();
        return a && a->findTheDifferenceObject && !a->_leftColumnTappables.empty() &&
               !FindTheDifference::isCompleted && a->transitionImage->LocalScale().x == 0 &&
               !Input::TouchBlocked();
    }
    Tappable* Spot(size_t i, bool right) const {
        return (right ? f()->_rightColumnTappables : f()->_leftColumnTappables)[i].Get();
    }
    SceneObject* Marker(size_t i, bool right) const {
        return Spot(i, right)->GetTransform()->GetChild(0)->Owner();
    }
    // A point of the left picture that no spot covers.
    Vector3 Background() const {
        Transform* p = f()->image1Transform.Get();
        Vector2 size = p->Owner()->GetComponent<BoxCollider2D>()->size;
        Vector3 s = p->LossyScale(), c = p->Position();
        for (float fy : {0.4f, -0.4f, 0.f})
            for (float fx : {-0.42f, 0.42f, 0.f}) {
                Vector3 at{c.x + fx * size.x * s.x, c.y + fy * size.y * s.y, 0};
                bool free = true;
                for (Collider2D* hit : Physics2D::OverlapPointAll({at.x, at.y}, Physics2D::AllLayers))
                    free = free && !hit->Owner()->GetComponentInParent<Tappable>();
                if (free) return at;
            }
        return c;
    }
    // Press and release a frame apart, as a quick finger does.
    void Tap(Vector3 world) {
        finger.DownWorld(world);
        h.Step();
        finger.UpWorld(world);
        h.Step();
    }
    void TapSpot(size_t i, bool right) { Tap(Spot(i, right)->GetTransform()->Position()); }
    int Stars() const { return f()->starProgressPanel->CurrentProgress; }
};
