/*
 * Runs layout controllers in a fixed order and works out the sizes a rectangle asks for. One
 * shared state holds the dirty flag and the registered controllers; changes only set the flag, and
 * the next RebuildIfDirty does the work once.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRoles.h"

namespace {
struct State {
    bool dirty = true;
    bool rebuilding = false;
    std::vector<Ref<Component>> controllers;
};
State& S() {
    static State s;
    return s;
}
int Depth(const SceneObject* o) {
    int d = 0;
    for (; o; o = o->Parent()) ++d;
    return d;
}
}  // namespace

void UILayout::SetDirty() {
    // Controllers resize rectangles during a pass, and those changes must not ask for another
    // pass.
    if (!S().rebuilding) S().dirty = true;
}
bool UILayout::IsDirty() {
    return S().dirty;
}

void UILayout::Register(Component* controller) {
    S().controllers.emplace_back(controller);
    SetDirty();
}

void UILayout::Unregister(Component* controller) {
    std::erase_if(S().controllers,
                  [controller](const Ref<Component>& r) { return !r || r.Get() == controller; });
    SetDirty();
}

void UILayout::RebuildIfDirty() {
    if (S().dirty) Rebuild();
}

void UILayout::Rebuild() {
    State& s = S();
    if (s.rebuilding) return;
    std::erase_if(s.controllers, [](const Ref<Component>& r) { return !r; });
    struct Item {
        Component* c;
        ILayoutController* lc;
        int depth;
    };
    std::vector<Item> items;
    for (auto& r : s.controllers) {
        Component* c = r.Get();
        auto* lc = dynamic_cast<ILayoutController*>(c);
        if (lc && c->IsActiveAndEnabled()) items.push_back({c, lc, Depth(c->Owner())});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.lc->ControllerOrder() < b.lc->ControllerOrder();
    });
    s.rebuilding = true;
    // SetLayout may destroy or disable controllers later in the list, so each Ref is tested before
    // its raw pointer is used.
    std::vector<Ref<Component>> refs;
    for (auto& it : items) refs.emplace_back(it.c);
    for (size_t i = 0; i < items.size(); ++i)
        if (refs[i] && items[i].c->IsActiveAndEnabled()) items[i].lc->SetLayout();
    s.rebuilding = false;
    s.dirty = false;
}

LayoutSizes UILayout::GetSizes(RectTransform* rect, int axis) {
    LayoutSizes out;
    if (!rect || !rect->Owner()) return out;
    float best[3] = {-1, -1, -1};
    int prio[3] = {-1 << 30, -1 << 30, -1 << 30};
    for (auto& c : rect->Owner()->Components()) {
        // The role bit guarantees that the cast below succeeds.
        if (!HasRole(c.get(), kLayoutSizesRole) || !c->IsActiveAndEnabled()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        float v[3] = {e->MinSize(axis), e->PreferredSize(axis), e->FlexibleSize(axis)};
        int p = e->LayoutPriority();
        // Each size is settled on its own: with min 20, preferred 80 at priority 0 and no min,
        // preferred 50 at priority 1, the result is min 20, preferred 50. Equal priorities take
        // the larger value.
        for (int k = 0; k < 3; ++k) {
            if (v[k] < 0) continue;
            if (p > prio[k])
                prio[k] = p, best[k] = v[k];
            else if (p == prio[k])
                best[k] = std::max(best[k], v[k]);
        }
    }
    // Sizes nobody gave are still -1 here and become 0; preferred is never below min.
    out.min = std::max(0.f, best[0]);
    out.preferred = std::max(out.min, best[1]);
    out.flexible = std::max(0.f, best[2]);
    return out;
}

void UILayout::Reset() {
    S() = State{};
}
