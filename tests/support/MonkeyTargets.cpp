/*
 * Finds what a finger could touch at this moment, by walking the objects of the persistent and the
 * active scene and turning each candidate into a rectangle in screen pixels. Collect and Buttons
 * share the walk and the area test. UI rectangles are projected corner by corner, colliders
 * through the main camera, and both are clipped to the screen before their area is judged.
 */
#include "support/MonkeyTargets.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace {
// An inactive root rules out its whole tree. Below an active root each object is asked again,
// since children can be inactive on their own, and one already marked for destruction is passed
// over.
template <class F>
void ForEachActiveObject(F&& f) {
    for (Scene* scene : {SceneManager::PersistentScene(), SceneManager::ActiveScene()}) {
        if (!scene) continue;
        for (auto& root : scene->Roots()) {
            if (!root->ActiveInHierarchy()) continue;
            root->ForEachInTree([&](SceneObject* o) {
                if (o->ActiveInHierarchy() && !o->IsDestroyRequested()) f(o);
            });
        }
    }
}

bool TakesPointer(const Component* c) {
    if (!c->IsActiveAndEnabled()) return false;
    // For a Selectable this answer is final: one that is not interactable is refused even if it
    // also implements a handler interface below.
    if (auto* s = dynamic_cast<const Selectable*>(c)) return s->IsInteractable();
    return dynamic_cast<const IPointerClickHandler*>(c) || dynamic_cast<const IPointerDownHandler*>(c) ||
           dynamic_cast<const IBeginDragHandler*>(c) || dynamic_cast<const IDragHandler*>(c);
}

bool HasArea(const Rect& r) {
    return r.width >= 1 && r.height >= 1;
}

// Projects two opposite corners on the z = 0 plane. Min and max keep the size positive if the
// projection swaps them.
Rect ColliderScreenRect(const Collider2D* collider, const Camera* camera) {
    Rect b = collider->Bounds();
    Vector3 a = camera->WorldToScreenPoint({b.xMin(), b.yMin(), 0});
    Vector3 c = camera->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
    float x0 = std::min(a.x, c.x), y0 = std::min(a.y, c.y);
    return {x0, y0, std::max(a.x, c.x) - x0, std::max(a.y, c.y) - y0};
}
}  // namespace

namespace MonkeyTargets {

Rect ClipToScreen(Rect r) {
    // On a screen 720 wide, x from 700 to 760 becomes 700 with width 20. From 800 to 900 the width
    // would be -80 and is raised to 0, which HasArea then rejects.
    float x0 = std::max(r.xMin(), 0.f), y0 = std::max(r.yMin(), 0.f);
    float x1 = std::min(r.xMax(), static_cast<float>(Screen::Width()));
    float y1 = std::min(r.yMax(), static_cast<float>(Screen::Height()));
    return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

Rect ScreenRect(const RectTransform* rect) {
    if (!rect) return {};
    auto corners = rect->GetWorldCorners();
    // Starts inside out so that the first corner sets both ends. All four corners count, because
    // in a rotated rectangle any of them can be the outermost.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vector3& w : corners) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(rect, w);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::vector<TapTarget> Collect() {
    std::vector<TapTarget> out;
    Camera* camera = Camera::Main();
    ForEachActiveObject([&](SceneObject* o) {
        auto* rect = dynamic_cast<RectTransform*>(o->GetTransform());
        bool ui = false;
        for (auto& c : o->Components()) {
            if (rect && !ui && TakesPointer(c.get())) {
                Rect r = ClipToScreen(ScreenRect(rect));
                if (HasArea(r)) out.push_back({Ref<SceneObject>(o), r, false});
                // One entry per UI object, however many of its components take touches; colliders
                // get one each.
                ui = true;
            }
            auto* collider = dynamic_cast<Collider2D*>(c.get());
            if (collider && camera && collider->IsActiveAndEnabled()) {
                Rect r = ClipToScreen(ColliderScreenRect(collider, camera));
                if (HasArea(r)) out.push_back({Ref<SceneObject>(o), r, true});
            }
        }
    });
    return out;
}

std::vector<Button*> Buttons() {
    std::vector<Button*> out;
    ForEachActiveObject([&](SceneObject* o) {
        for (Button* b : o->GetComponents<Button>())
            if (b->IsActiveAndEnabled() && b->IsInteractable() &&
                HasArea(ClipToScreen(ScreenRect(dynamic_cast<RectTransform*>(o->GetTransform())))))
                out.push_back(b);
    });
    return out;
}

}  // namespace MonkeyTargets
