/*
 * Boots the game scene with the bath selected and turns a child's gestures into finger moves with
 * frames between them. Each gesture steps the Harness itself, so game time passes while it runs.
 * Targets are read from the live manager `m` and its current animal, which means an animal must be
 * chosen before its soap points or regions can be listed. Distances in gestures are multiplied by
 * Unit(), so they hold at whatever scale the activity is shown.
 */
#include "BathFixture.h"

#include "autoplay/AutoplayFinger.h"
#include "framework/GameScenes.h"
#include "minigames/bath/AnimalBodyPointsHandler.h"
#include "minigames/bath/BathTheAnimalManager.h"
#include "minigames/bath/ObjectsVisibilityHandler.h"
#include "platform/anim/Tweens.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/selection/CategoryManager.h"

// The category is set before the scene boots, and the reveal listener is added before it too, so
// that an early reveal is not missed. The manager is looked up once the wait for the reveal is
// over.
BathFixture::BathFixture(float frameTime) : h(frameTime) {
    h.DataDir();
    h.BootFramework();
    CategoryManager::SelectedCategory = "Bath";
    bool revealed = false;
    GameScreenHandler::OnSceneReveal.AddListener([&revealed] { revealed = true; });
    h.Boot(static_cast<int>(GameScenes::GameScene));
    h.RunUntil([&] { return revealed; }, 5);
    // The listener refers to the local `revealed`, so it must be gone before the constructor
    // returns.
    GameScreenHandler::OnSceneReveal.RemoveAllListeners();
    m = BathTheAnimalManager::Instance();
    // The bath goes on with the next animal; the game screen would take the child back to the
    // grid soon after the celebration (the autoplay test sees that road).
    if (GameScreenHandler* screen = GameScreenHandler::Instance()) screen->leaveAfterVictory = 0;
    h.Advance(0.2f);
}

// Null while no animal is in the bath; SoapPoints() and Regions() then return empty lists.
SceneObject* BathFixture::Animal() const {
    return m->currentAnimalObject.Get();
}

Transform* BathFixture::Picker() const {
    return m->scrollView.Get();
}

std::vector<Vector3> BathFixture::SoapPoints() const {
    std::vector<Vector3> out;
    if (Animal())
        for (auto* p : Animal()->GetComponentsInChildren<AnimalBodyPointsHandler>())
            out.push_back(p->GetTransform()->Position());
    return out;
}

std::vector<Vector3> BathFixture::Regions() const {
    std::vector<Vector3> out;
    if (Animal())
        for (auto* r : Animal()->GetComponentsInChildren<ObjectsVisibilityHandler>())
            out.push_back(r->GetTransform()->Position());
    return out;
}

float BathFixture::Unit() const {
    return m->GetTransform()->LossyScale().x;
}

// The tween check keeps an object that is merely passing through the spot from counting as
// arrived.
bool BathFixture::At(Transform* object, Vector2 local) const {
    const Vector3 p = object->LocalPosition();
    return !Tweens::IsTweening(object) && std::abs(p.x - local.x) < 0.02f && std::abs(p.y - local.y) < 0.02f;
}

// The picker's buttons are UI, so the tap goes to a screen point instead of a world point. The
// index is the button's place among its siblings.
void BathFixture::TapAnimal(int index) {
    auto* button = dynamic_cast<RectTransform*>(m->contentParent->GetChild(index));
    finger.Tap(AutoplayFinger::ScreenOf(button));
    h.Step(2);
}

void BathFixture::Choose(int index) {
    TapAnimal(index);
    h.RunUntil([this] { return At(m->soap.Get(), m->soapPositions.initialPosition); }, 5);
}

void BathFixture::Glide(Vector3 from, Vector3 to, int frames) {
    // Counting starts at 1 because the finger is already at `from`, and the last step lands
    // exactly on `to`. Six frames move it by sixths; a single frame makes it jump.
    for (int i = 1; i <= frames; ++i) {
        finger.MoveWorld(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        h.Step();
    }
}

void BathFixture::Carry(Transform* object, const std::vector<Vector3>& way, float hold, bool keep) {
    Vector3 at = object->Position();
    finger.DownWorld(at);
    h.Step();
    for (const Vector3& p : way) {
        Glide(at, p);
        h.Advance(hold);
        at = p;
    }
    // The finger stays pressed here, so the caller has to release it.
    if (keep) return;
    finger.UpWorld(at);
    h.Step();
}

void BathFixture::Soap(const std::vector<Vector3>& points) {
    // Each point is reached from a lane outside the animal (above the head for the points up
    // there), so that the soap touches no other point on its way: passing over a point, or
    // overshooting onto it, counts as rubbing it.
    const Vector3 centre = m->animalParent->Position();
    const float u = Unit();
    std::vector<Vector3> way;
    for (const Vector3& p : points) {
        // The lane lies on the point's own side of the animal, 2.9 units from its centre; a point
        // exactly in the middle goes to the right.
        const float outer = centre.x + (p.x < centre.x ? -2.9f : 2.9f) * u;
        way.push_back(Vector3(outer, m->soap->Position().y, p.z));
        const bool high = p.y > centre.y - 0.4f * u;
        // With unit 1 and the centre at (0, 0), a point at (0.5, 1) is high: its lane is (0.5,
        // 2.6), entered from (2.9, 2.6). A point at (-0.5, -1) is low and is reached straight from
        // the side, at (-2.9, -1).
        const Vector3 lane = high ? Vector3(p.x, p.y + 1.6f * u, p.z) : Vector3(outer, p.y, p.z);
        if (high) way.push_back(Vector3(outer, lane.y, p.z));
        // Two visits with a way off between them, because a single touch does not make foam.
        for (int k = 0; k < 2; ++k) {
            way.push_back(lane);
            way.push_back(p);
        }
        way.push_back(lane);
        // Back out to the side at the same height, so the way down to the next point does not
        // cross the animal.
        if (high) way.push_back(Vector3(outer, lane.y, p.z));
    }
    Carry(m->soap.Get(), way);
}

void BathFixture::Shower(float seconds) {
    const Vector3 head = m->showerSelectionPosition->Position();
    finger.DownWorld(head);
    h.Step();
    const float start = Time::Now();
    int k = 0;
    // Time is checked between glides of 10 frames, so the hold can outlast `seconds` by up to one
    // glide.
    while (!m->showerDone && Time::Now() - start < seconds) {
        // Even rounds go from +0.5 to -0.5 units and odd rounds back again, so each glide starts
        // where the last one ended.
        Glide(head + Vector3((k % 2 ? -0.5f : 0.5f) * Unit(), 0, 0),
              head + Vector3((k % 2 ? 0.5f : -0.5f) * Unit(), 0, 0), 10);
        ++k;
    }
    finger.UpWorld(head);
    h.Step();
}

void BathFixture::Towel(const std::vector<Vector3>& regions, bool release, float seconds) {
    Vector3 at = m->towel->Position();
    finger.DownWorld(at);
    h.Step();
    for (const Vector3& r : regions) {
        Glide(at, r);
        at = r;
        // A region is taken as dry once this count changes. Over one that is dry already it does
        // not change, and the rubbing goes on until `seconds` have passed.
        const int before = m->currentWaterObjects;
        const float start = Time::Now();
        const Vector3 wiggle(0.12f * Unit(), 0.08f * Unit(), 0);
        while (m->currentWaterObjects == before && Time::Now() - start < seconds) {
            Glide(r, r + wiggle, 4);
            // The wiggle ends on the region itself, so `at` is still the finger's true place for
            // the next glide or the release.
            Glide(r + wiggle, r, 4);
        }
    }
    if (!release) return;
    finger.UpWorld(at);
    h.Step();
}
