#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void GraphicRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    size_t first = out.size();
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas* canvas = canvases[ci];
        Vector3 world = canvas->ScreenToWorld(screen);
        WalkCanvas(canvas, [&](const GraphicVisit& v) {
            Graphic* g = v.graphic;
            if (!g->raycastTarget || !v.blocksRaycasts) return;
            if (v.clipped && !v.clip.Contains(screen)) return;
            RectTransform* rt = g->GetRectTransform();
            if (!rt) return;
            // Something scaled to nothing (popping in) covers no point, though its inverse maps
            // every point onto its origin.
            Vector3 s = rt->LossyScale();
            if (s.x == 0 || s.y == 0) return;
            Vector3 local = rt->InverseTransformPoint(world);
            if (!g->IsRaycastLocationValid({local.x, local.y})) return;
            RaycastResult r;
            r.gameObject = g->Owner();
            r.module = canvas;
            r.worldPosition = world;
            r.screenPosition = screen;
            r.isUI = true;
            r.sortingOrder = static_cast<int>(ci);
            r.depth = v.depth;
            out.push_back(r);
        });
    }
    std::stable_sort(out.begin() + static_cast<long>(first), out.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
                         return a.depth > b.depth;
                     });
}
