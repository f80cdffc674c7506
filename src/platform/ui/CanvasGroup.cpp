/*
 * Holds one group's settings and combines those of the groups found between an object and the top
 * of its tree. WalkGroups does the climb, and the three static queries differ in what they collect
 * on the way. Changing interactability or the ignoring of parent groups refreshes the selectables
 * below at once.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/Selectable.h"

void CanvasGroup::SetAlpha(float a) {
    _alpha = Mathf::Clamp01(a);
}

void CanvasGroup::SetInteractable(bool v) {
    if (_interactable == v) return;
    _interactable = v;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (_ignoreParentGroups == v) return;
    _ignoreParentGroups = v;
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    if (!Owner() || !Owner()->ActiveInHierarchy()) return;
    for (Selectable* s : Owner()->GetComponentsInChildren<Selectable>()) s->RefreshState();
}

// Calls f for each active group going upwards until f returns false. A group that ignores its
// parents ends the climb only once the other groups on the same object have been visited.
template <class F>
static void WalkGroups(const SceneObject* object, F&& f) {
    for (const SceneObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsActiveAndEnabled()) continue;
            if (!f(*g)) return;
            stop |= g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

float CanvasGroup::EffectiveAlpha(const SceneObject* object) {
    float a = 1;
    // The comma operator drops the product and returns true, so an alpha of 0 does not end the
    // walk.
    WalkGroups(object, [&](const CanvasGroup& g) { return a *= g._alpha, true; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    bool ok = true;
    // The assignment is also the return value, so the first group that says no ends the climb.
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g._interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g._blocksRaycasts; });
    return ok;
}

void CanvasGroup::Reflect(ClassBuilder<CanvasGroup>& t) {
    t.Property("alpha", &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}
