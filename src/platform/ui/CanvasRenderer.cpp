// Draws the canvases: one overlay pass after every camera, canvases back to front, each tree
// parents before children in sibling order, in screen pixels.
#include "platform/render/AmbientMotion.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIImage.h"

namespace {
// Draws one canvas by recursion. Clips, masks and ambient sections are opened before the children
// and closed after them, so they nest exactly as the tree does.
struct CanvasDrawer {
    Canvas* canvas;
    UIDrawContext ctx;

    void Walk(SceneObject* o, float alpha) {
        if (!o->ActiveInHierarchy()) return;
        // Below a mover of ambient motion everything moves with it.
        const bool ambient = AmbientMotion::IsMarked(o);
        // Stays open across WalkInside, which also walks the children, so the whole subtree falls
        // between the two calls.
        if (ambient) Renderer::BeginAmbient();
        WalkInside(o, alpha);
        if (ambient) Renderer::EndAmbient();
    }

    void WalkInside(SceneObject* o, float alpha) {
        const auto& components = o->Components();
        Mask* mask = nullptr;
        bool rectMask = false;
        unsigned roles = 0;
        for (size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i].get();
            unsigned role = RoleOf(c);
            roles |= role;
            if ((role & kCanvasGroupRole) && c->IsActiveAndEnabled()) {
                auto* g = static_cast<CanvasGroup*>(c);
                // The parameter is this call's own copy, so the change reaches this object's
                // graphics and children but not its siblings. With 0.5 handed down, a group of 0.5
                // gives 0.25, or 0.5 if it ignores its parents.
                alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
            } else if ((role & kMaskRole) && c->IsEnabled()) {
                mask = static_cast<Mask*>(c);
            } else if ((role & kRectMaskRole) && c->IsEnabled()) {
                rectMask = true;
            }
        }
        // Waits for the full pass above, since a group or mask may come after the graphic in the
        // component list. Only the object's own graphics are skipped at alpha 0; the children are
        // still walked, because a group among them may ignore its parents.
        if (alpha > 0 && (roles & kGraphicRole) && !(mask && !mask->showMaskGraphic))
            for (size_t i = 1; i < components.size(); ++i) {
                if (!(RoleOf(components[i].get()) & kGraphicRole)) continue;
                auto* g = static_cast<Graphic*>(components[i].get());
                if (!g->IsEnabled() || g->IsDestroyRequestedPublic()) continue;
                Color tint = g->TintColor();
                tint.a *= alpha;
                g->Draw(ctx, tint);
            }
        // Pushed after the object's own graphics are drawn, so this clip cuts the children and not
        // the object itself.
        if (rectMask) Renderer::PushClipRect(ScreenBounds(canvas, o));
        if (mask) {
            // Cut by the picture's opaque pixels (a plain rectangle without one).
            DrawItem shape;
            auto* rt = dynamic_cast<RectTransform*>(o->GetTransform());
            if (auto* image = o->GetComponent<UIImage>())
                shape = image->ShapeItem();
            else if (rt)
                shape.rect = rt->GetRect();
            Renderer::PushMask(ctx.ToScreen(shape, o->GetTransform()->LocalToWorld()));
        }
        for (size_t i = 0; i < o->Children().size(); ++i) Walk(o->Children()[i].get(), alpha);
        // Popped in the reverse order of the pushes, before a sibling is drawn.
        if (mask) Renderer::PopMask();
        if (rectMask) Renderer::PopClipRect();
    }
};

}  // namespace

// RootCanvases returns only canvases that have a RectTransform, so root is not null here. Each
// canvas gets a new drawing context and starts at full alpha.
void Canvas::DrawAll() {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        RectTransform* root = canvas->GetRectTransform();
        CanvasDrawer d{canvas, {}};
        d.ctx.worldToScreen = canvas->WorldToScreenMatrix();
        d.ctx.pixelsPerUnit = canvas->ScaleFactor();
        d.ctx.rootScale = root->LossyScale().y;
        d.Walk(canvas->Owner(), 1);
    }
}
