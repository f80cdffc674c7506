// Draws the canvases: one overlay pass after every camera, canvases back to front, each tree
// parents before children in sibling order, in screen pixels.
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
struct CanvasDrawer {
    Canvas* canvas;
    UIDrawContext ctx;

    void Walk(SceneObject* o, float alpha) {
        if (!o->ActiveInHierarchy()) return;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->IsActiveAndEnabled()) alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        Mask* mask = o->GetComponent<Mask>();
        if (mask && !mask->IsEnabled()) mask = nullptr;
        auto* rectMask = o->GetComponent<RectMask2D>();
        if (rectMask && !rectMask->IsEnabled()) rectMask = nullptr;
        if (alpha > 0)
            for (Graphic* g : o->GetComponents<Graphic>()) {
                if (!g->IsEnabled() || (mask && !mask->showMaskGraphic)) continue;
                Color tint = g->TintColor();
                tint.a *= alpha;
                g->Draw(ctx, tint);
            }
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
        if (mask) Renderer::PopMask();
        if (rectMask) Renderer::PopClipRect();
    }
};

void DrawCanvases() {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        RectTransform* root = canvas->GetRectTransform();
        CanvasDrawer d{canvas, {}};
        d.ctx.worldToScreen = canvas->WorldToScreenMatrix();
        d.ctx.pixelsPerUnit = canvas->ScaleFactor();
        d.ctx.rootScale = root->LossyScale().y;
        d.Walk(canvas->Owner(), 1);
    }
}

const int gPass = Renderer::AddOverlayPass(0, DrawCanvases);
}  // namespace
