/*
 * Finds the 2D colliders under a screen point and reports each as a raycast result. EventCamera
 * supplies the view for both Raycast and Priority, so hits and ranking follow the same camera.
 * Results are appended in the order the physics query returns them, with the sorting data left for
 * the caller to order by.
 */
#include "platform/ui/Physics2DRaycaster.h"

#include "platform/core/ClassDB.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"

Camera* Physics2DRaycaster::EventCamera() const {
    // A disabled camera on this object is passed over in favour of the main one.
    if (auto* c = GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
    return Camera::Main();
}

int Physics2DRaycaster::Priority() const {
    Camera* c = EventCamera();
    // The fraction is dropped: depths 1.2 and 1.7 both rank as 1.
    return c ? static_cast<int>(c->depth) : 0;
}

void Physics2DRaycaster::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
    Camera* cam = EventCamera();
    if (!cam) return;
    Rect view = cam->PixelRect();
    if (!view.Contains(screen)) return;
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (Collider2D* c : Physics2D::OverlapPointAll({world.x, world.y}, Physics2D::AllLayers)) {
        SceneObject* o = c->Owner();
        // The layer must be in both masks, so what the camera doesn't draw can't be hit. Layer 3
        // tests bit 8.
        if (!(eventMask & (1 << (o->Layer() & 31))) || !(cam->cullingMask & (1 << (o->Layer() & 31))))
            continue;
        RaycastResult r;
        r.gameObject = o;
        r.module = this;
        Vector3 p = o->GetTransform()->Position();
        r.worldPosition = {world.x, world.y, p.z};
        r.screenPosition = screen;
        r.distance = p.z;
        // The renderer that shows the collider decides where it sorts.
        Renderer2D* rend = o->GetComponent<Renderer2D>();
        // A collider without its own renderer sorts with the nearest one found through its
        // parents; with none, the result keeps its default sorting.
        if (!rend) rend = o->GetComponentInParent<Renderer2D>();
        if (rend) {
            r.sortingLayer = rend->SortingLayerIndex();
            r.sortingOrder = rend->sortingOrder;
        }
        out.push_back(r);
    }
}

void Physics2DRaycaster::Reflect(ClassBuilder<Physics2DRaycaster>& t) {
    t.Field("eventMask", &Physics2DRaycaster::eventMask);
}
