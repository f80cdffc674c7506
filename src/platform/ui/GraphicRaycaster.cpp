/*
 * Finds the UI graphics under a screen point. For each root canvas the point is turned into a
 * world point, each graphic visited is filtered by cheap flags and clipping first, and then the
 * point is tested in the graphic's own space.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void GraphicRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // Hits already in `out` keep their place; only those added from here on are sorted.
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
            // Something scaled to nothing (popping in) covers no point, though an inverse of its
            // transform would map every point onto its origin.
            const Matrix4x4& m = rt->LocalToWorld();
            float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
            if (std::fabs(det) < 1e-12f) return;
            Vector2 local;
            if (std::fabs(m[0][2]) < 1e-6f && std::fabs(m[1][2]) < 1e-6f) {
                // Flat in the canvas plane (nearly always): the 2D part of the matrix inverted.
                Vector2 d(world.x - m[3][0], world.y - m[3][1]);
                local = Vector2(m[1][1] * d.x - m[1][0] * d.y, -m[0][1] * d.x + m[0][0] * d.y) / det;
            } else {
                Vector3 l = rt->InverseTransformPoint(world);
                local = {l.x, l.y};
            }
            if (!g->IsRaycastLocationValid(local)) return;
            RaycastResult r;
            r.gameObject = g->Owner();
            r.module = canvas;
            r.worldPosition = world;
            r.screenPosition = screen;
            r.isUI = true;
            // The canvas's place in the list serves as its order, so a graphic of depth 0 on
            // canvas 1 comes before one of depth 9 on canvas 0.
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
