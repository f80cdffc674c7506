/*
 * Walks a canvas's active tree depth first and reports each enabled graphic with the alpha,
 * raycast flag and clip that apply to it. The state is passed by value from parent to child, so a
 * group or mask affects its own subtree only, while the depth counter is shared by the whole walk.
 * ScreenBounds supplies the clip rectangles.
 */
#include "platform/ui/CanvasWalk.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give a size of 0 instead of a negative one: 0 to 10 against
    // 20 to 30 yields x0 = 20 and width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Walker {
    Canvas* canvas;
    void (*visit)(const GraphicVisit&, void*);
    void* user;
    int depth = 0;

    void Walk(SceneObject* o, GraphicVisit state) {
        if (!o->ActiveInHierarchy()) return;
        // One pass over the components, without lists: this runs for every object of every
        // canvas on every touch.
        bool masks = false, hideGraphics = false;
        const auto& components = o->Components();
        unsigned roles = 0;
        for (size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i].get();
            unsigned role = RoleOf(c);
            roles |= role;
            if (role & kCanvasGroupRole) {
                auto* g = static_cast<CanvasGroup*>(c);
                if (!g->IsActiveAndEnabled()) continue;
                if (g->IgnoreParentGroups()) {
                    // Replaces what was handed down instead of combining with it, so a subtree
                    // under a faded or non-blocking group can opt out.
                    state.alpha = g->Alpha();
                    state.blocksRaycasts = g->BlocksRaycasts();
                } else {
                    state.alpha *= g->Alpha();
                    state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
                }
            } else if (role & kMaskRole) {
                auto* m = static_cast<Mask*>(c);
                // The comma keeps both assignments under the if, so a disabled mask neither clips
                // nor hides anything.
                if (m->IsEnabled()) masks = true, hideGraphics = !m->showMaskGraphic;
            } else if (role & kRectMaskRole) {
                masks = masks || c->IsEnabled();
            }
        }
        for (size_t i = 1; i < components.size() && (roles & kGraphicRole); ++i) {
            if (!(RoleOf(components[i].get()) & kGraphicRole)) continue;
            auto* g = static_cast<Graphic*>(components[i].get());
            if (!g->IsEnabled() || g->IsDestroyRequestedPublic()) continue;
            GraphicVisit v = state;
            v.graphic = g;
            // Hidden graphics are visited and numbered too, so depth counts them as well.
            v.depth = depth++;
            v.hidden = hideGraphics;
            visit(v, user);
        }
        // Applied after this object's graphics were visited, so a mask clips its children while
        // its own graphic keeps the clip from above.
        if (masks) {
            Rect r = ScreenBounds(canvas, o);
            // Before the first mask there is no clip area to intersect with, so that mask sets it
            // and deeper ones narrow it.
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
        for (size_t i = 0; i < o->Children().size(); ++i) Walk(o->Children()[i].get(), state);
    }
};
}  // namespace

Rect ScreenBounds(Canvas* canvas, const SceneObject* object) {
    auto* rt = dynamic_cast<RectTransform*>(object->GetTransform());
    if (!rt) return {};
    auto corners = rt->GetWorldCorners();
    Matrix4x4 toScreen = canvas->WorldToScreenMatrix();
    // Starts inside out so that the first corner replaces both bounds. The box is axis-aligned, so
    // for a rotated rectangle it is larger than the rectangle itself.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (Vector3 c : corners) {
        Vector2 s(toScreen * Vector4(c, 1));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void WalkCanvas(Canvas* canvas, void (*visit)(const GraphicVisit&, void*), void* user) {
    if (!canvas || !canvas->Owner()) return;
    Walker w{canvas, visit, user};
    w.Walk(canvas->Owner(), GraphicVisit{});
}
