/*
 * Plays one whole bath as a coroutine by sending finger input at positions read from the live
 * scene. Each stage first waits for the game to be ready, with the next tool at rest in its place,
 * then traces a path and lets go. The manager is looked up again after these waits, because it may
 * have been destroyed meanwhile; each of them also ends when it is gone, so the routine quits
 * instead of hanging.
 */
#include "minigames/bath/BathAutoplay.h"

#include "autoplay/AutoplayFinger.h"
#include "minigames/bath/AnimalBodyPointsHandler.h"
#include "minigames/bath/BathTheAnimalManager.h"
#include "minigames/bath/ObjectsVisibilityHandler.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

void BathAutoplay::Reflect(ClassBuilder<BathAutoplay>& t) {
    t.Base<AutoplayHook>().Field("secondsPerLeg", &BathAutoplay::secondsPerLeg).Seconds(5);
}

BathTheAnimalManager* BathAutoplay::Manager() const {
    return GetComponent<BathTheAnimalManager>();
}

bool BathAutoplay::Resting(Transform* object, Vector2 initial) const {
    // Position alone is not enough: the tools arrive with Ease::OutBack, which overshoots and
    // passes through the target before settling.
    if (!object || Tweens::IsTweening(object)) return false;
    const Vector3 p = object->LocalPosition();
    const float dx = p.x - initial.x, dy = p.y - initial.y;
    // Compares squared lengths, so no square root is needed: closer than 0.05 units counts as at
    // rest.
    return dx * dx + dy * dy < 0.05f * 0.05f;
}

Routine BathAutoplay::Play() {
    BathTheAnimalManager* m = Manager();
    if (!m || !m->contentParent || m->contentParent->ChildCount() == 0) co_return;
    // Read before the bath begins, so the final wait can notice the counter change.
    const int baths = m->Baths();
    co_await Wait::Until([this] {
        BathTheAnimalManager* b = Manager();
        return !b || (b->IsChoosing() && !Input::TouchBlocked() && b->scrollView &&
                      !Tweens::IsTweening(b->scrollView.Get()));
    });
    if (!(m = Manager())) co_return;
    auto* button = dynamic_cast<RectTransform*>(m->contentParent->GetChild(0));
    LogSink::Info("BathAutoplay: the first animal of the picker");
    co_await AutoplayFinger::Tap(AutoplayFinger::ScreenOf(button));

    // The soap, once it rests beside the tub.
    co_await Wait::Until([this] {
        BathTheAnimalManager* b = Manager();
        return !b || Resting(b->soap.Get(), b->soapPositions.initialPosition);
    });
    if (!(m = Manager()) || !m->currentAnimalObject) co_return;
    Vector3 soap = m->soap->Position();
    LogSink::Info("BathAutoplay: a wrong move, the soap let go beside the animal");
    std::vector<Vector3> beside(3, soap + Vector3(0, 1.2f, 0));
    // The path starts on the soap to pick it up, goes 1.2 units up and repeats that point before
    // letting go.
    beside[0] = soap;
    co_await AutoplayFinger::TraceWorld(std::move(beside), secondsPerLeg);
    co_await Wait::Until([this] {
        BathTheAnimalManager* b = Manager();
        return !b || Resting(b->soap.Get(), b->soapPositions.initialPosition);
    });
    if (!(m = Manager()) || !m->currentAnimalObject) co_return;
    // Over each point, off it and back: the second touch after some rubbing foams it.
    std::vector<Vector3> way{m->soap->Position()};
    for (auto* point : m->currentAnimalObject->GetComponentsInChildren<AnimalBodyPointsHandler>()) {
        const Vector3 p = point->GetTransform()->Position();
        // The step off goes toward x = 0: a point at x = 1 is left for -0.2, one at x = -1 for
        // 0.2.
        const Vector3 off = p + Vector3(p.x > 0 ? -1.2f : 1.2f, 0, 0);
        way.push_back(p);
        way.push_back(p);
        way.push_back(off);
        way.push_back(p);
        way.push_back(p);
    }
    // Each point adds five entries after the starting one, so three points give 16 entries and 16
    // / 5 = 3.
    LogSink::Info("BathAutoplay: rubbing the soap over " + std::to_string(way.size() / 5) + " points");
    co_await AutoplayFinger::TraceWorld(std::move(way), secondsPerLeg);

    // The shower: held and swished until the foam is gone.
    co_await Wait::Until([this] {
        BathTheAnimalManager* b = Manager();
        return !b || (b->foamActionDone && Resting(b->shower.Get(), b->showerPositions.initialPosition));
    });
    if (!(m = Manager())) co_return;
    const Vector3 shower =
        m->showerSelectionPosition ? m->showerSelectionPosition->Position() : m->shower->Position();
    AutoplayFinger::Down(AutoplayFinger::ScreenOf(shower));
    co_await Wait::NextFrame{};
    // Gives up after 40 swishes of 12 frames, 480 frames in all, if the foam has not faded by
    // then.
    for (int swish = 0; swish < 40 && Manager() && !Manager()->showerDone; ++swish) {
        const float x = swish % 2 == 0 ? 0.6f : -0.6f;
        for (int f = 1; f <= 12; ++f) {
            AutoplayFinger::Move(
                AutoplayFinger::ScreenOf(shower + Vector3(x * static_cast<float>(f) / 12, 0, 0)));
            co_await Wait::NextFrame{};
        }
    }
    AutoplayFinger::Up(AutoplayFinger::ScreenOf(shower));
    co_await Wait::NextFrame{};

    // The towel over every wet region, rubbed in place until each is dry, let go at the end.
    co_await Wait::Until([this] {
        BathTheAnimalManager* b = Manager();
        return !b || Resting(b->towel.Get(), b->towelPositions.initialPosition);
    });
    if (!(m = Manager()) || !m->currentAnimalObject) co_return;
    std::vector<Vector3> rub{m->towel->Position()};
    for (auto* region : m->currentAnimalObject->GetComponentsInChildren<ObjectsVisibilityHandler>()) {
        const Vector3 r = region->GetTransform()->Position();
        rub.push_back(r);
        // Ten entries per region: its centre, eight strokes around it, and the centre again.
        for (int k = 0; k < 4; ++k) {
            rub.push_back(r + Vector3(0.15f, 0.1f, 0));
            rub.push_back(r + Vector3(-0.15f, -0.1f, 0));
        }
        rub.push_back(r);
    }
    LogSink::Info("BathAutoplay: drying with the towel");
    co_await AutoplayFinger::TraceWorld(std::move(rub), secondsPerLeg);
    // The counter rises near the end of BathDone, after the animal has left the tub.
    co_await Wait::Until([this, baths] { return !Manager() || Manager()->Baths() != baths; });
}
