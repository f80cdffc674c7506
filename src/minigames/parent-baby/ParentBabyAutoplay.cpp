/*
 * Plays the shadow-matching game with simulated drags until one more finale is counted. FrontCabin
 * finds the cabin that belongs to the current parent, ReadyBaby finds an animal that can be
 * dragged and stands still, and Play traces a path from one to the other. One wrong baby is tried
 * first if one is ready. After each right drag Play waits for the manager's list of placed
 * children to change, or gives up after three seconds and tries again.
 */
#include "minigames/parent-baby/ParentBabyAutoplay.h"

#include <cmath>

#include "autoplay/AutoplayFinger.h"
#include "interaction/Container.h"
#include "interaction/Draggable.h"
#include "minigames/parent-baby/ParentChildShadowMatchingManager.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"

void ParentBabyAutoplay::Reflect(ClassBuilder<ParentBabyAutoplay>& t) {
    t.Base<AutoplayHook>().Field("secondsPerDrag", &ParentBabyAutoplay::secondsPerDrag);
}

ParentChildShadowMatchingManager* ParentBabyAutoplay::Manager() const {
    return GetComponent<ParentChildShadowMatchingManager>();
}

// The manager keeps the tag as a number and the cabins keep it as text, so 3 is compared as "3". A
// matching cabin that is not accepting objects is passed over, which can leave null.
Container* ParentBabyAutoplay::FrontCabin() const {
    ParentChildShadowMatchingManager* m = Manager();
    if (!m) return nullptr;
    for (ParentChild& c : m->parentsChildObjects)
        if (c.childContainer && c.childContainer->IsAcceptingObjects() &&
            c.childContainer->tagToCompare == std::to_string(m->parentTagToCompare))
            return c.childContainer.Get();
    return nullptr;
}

SceneObject* ParentBabyAutoplay::ReadyBaby(bool own) const {
    ParentChildShadowMatchingManager* m = Manager();
    if (!m || Input::TouchBlocked() || !FrontCabin()) return nullptr;
    if (m->feerisWheel && Tweens::IsTweening(m->feerisWheel.Get())) return nullptr;
    const std::string tag = std::to_string(m->parentTagToCompare);
    for (const Ref<SceneObject>& o : m->allAnimals) {
        auto* d = o ? o->GetComponent<Draggable>() : nullptr;
        // The tag test has to agree with `own`. With the parent's tag at "2", a baby tagged "2"
        // passes only when own is true, and one tagged "5" only when it is false.
        if (!d || !d->IsDraggable() || (d->tagToCompare == tag) != own) continue;
        Transform* t = o->GetTransform();
        // Grown to its size and standing still.
        if (Tweens::IsTweening(t) || std::fabs(t->LocalScale().x - m->CHILD_SCALE.x) > 1e-3f) continue;
        return o.Get();
    }
    return nullptr;
}

Routine ParentBabyAutoplay::Play() {
    if (!Manager()) co_return;
    // Compared with the count at the start and not with zero, so finales from before this run do
    // not end it.
    const int finales = Manager()->Finales();
    bool wrongTried = false;
    while (Manager() && Manager()->Finales() == finales) {
        Ref<SceneObject> baby;
        co_await Wait::Until([this, &baby, finales] {
            baby = ReadyBaby(true);
            return baby || !Manager() || Manager()->Finales() != finales;
        });
        if (!baby) co_return;
        // ReadyBaby gives a baby only while there is a front cabin, which is why FrontCabin is
        // used here without a null check. The collider's position is preferred, as it may differ
        // from the container's own.
        Vector3 cabin = FrontCabin()->interactionCollider2D
                            ? FrontCabin()->interactionCollider2D->GetTransform()->Position()
                            : FrontCabin()->GetTransform()->Position();
        if (!wrongTried) {
            // The one attempt is used up even if no other baby is ready at this moment.
            wrongTried = true;
            if (Ref<SceneObject> other = ReadyBaby(false)) {
                LogSink::Info("ParentBabyAutoplay: a wrong baby, '" + other->Name() + "', into the cabin");
                // Three points that all start as the cabin; the first is then replaced by the
                // baby's place, so the path ends with the cabin twice.
                std::vector<Vector3> way(3, cabin);
                way[0] = other->GetTransform()->Position();
                co_await AutoplayFinger::TraceWorld(std::move(way), secondsPerDrag);
                // Goes back to the wait, so the right baby and the cabin are looked up afresh
                // after the wrong drag.
                continue;
            }
        }
        // Read before the drag, so a placement made while the finger is still moving is noticed.
        const size_t placed = Manager()->allChilds.size();
        LogSink::Info("ParentBabyAutoplay: '" + baby->Name() + "' to its parent at " +
                      std::to_string(Time::Now()) + " s");
        std::vector<Vector3> way(3, cabin);
        way[0] = baby->GetTransform()->Position();
        co_await AutoplayFinger::TraceWorld(std::move(way), secondsPerDrag);
        const float at = Time::Now();
        co_await Wait::Until([this, placed, at] {
            // Any change of size ends the wait, growth or emptying alike. The limit of 3 s keeps a
            // drag that missed from holding the routine for ever.
            return !Manager() || Manager()->allChilds.size() != placed || Time::Now() - at > 3.f;
        });
    }
}
