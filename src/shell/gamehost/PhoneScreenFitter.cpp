/*
 * Scales and moves an object so that the main camera's view of it lands inside a UI rectangle.
 * Awake makes the first fit, and LateUpdate repeats it when the screen size differs from the last
 * one fitted. Fit stores that size only on success, so an attempt that fails is made again each
 * frame until it works.
 */
#include "shell/gamehost/PhoneScreenFitter.h"

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void PhoneScreenFitter::Reflect(ClassBuilder<PhoneScreenFitter>& t) {
    t.Field("screenArea", &PhoneScreenFitter::screenArea);
}

void PhoneScreenFitter::Awake() {
    Fit();
}

void PhoneScreenFitter::LateUpdate() {
    if (Screen::Width() != _fittedWidth || Screen::Height() != _fittedHeight) Fit();
}

bool PhoneScreenFitter::Fit() {
    RectTransform* area = screenArea.Get();
    Camera* cam = Camera::Main();
    Canvas* canvas = area ? Canvas::RootCanvasOf(area->Owner()) : nullptr;
    if (!area || !cam || !canvas) return false;
    // Brings the layout up to date first, since the corners read below depend on it.
    Canvas::ForceUpdateCanvases();
    // The glass on the screen, then in the world the camera shows.
    auto corners = area->GetWorldCorners();
    Vector2 lo = canvas->WorldToScreen(corners[0]), hi = canvas->WorldToScreen(corners[2]);
    Vector3 worldLo = cam->ScreenToWorldPoint({lo.x, lo.y, 0}),
            worldHi = cam->ScreenToWorldPoint({hi.x, hi.y, 0});
    Vector2 glass{worldHi.x - worldLo.x, worldHi.y - worldLo.y};
    Vector2 view = cam->ViewSize();
    if (glass.x <= 0 || glass.y <= 0 || view.x <= 0 || view.y <= 0) return false;
    // The smaller ratio keeps the whole view inside. A glass of 3 by 6 and a view of 6 by 10 give
    // min(0.5, 0.6) = 0.5, so the view shows as 3 by 5.
    float scale = std::min(glass.x / view.x, glass.y / view.y);
    Vector3 camPos = cam->GetTransform()->Position();
    Transform* t = GetTransform();
    // A point the activity puts at p (around the camera's centre c) shows at glass centre + (p - c) * scale.
    t->SetPosition({(worldLo.x + worldHi.x) * 0.5f - camPos.x * scale,
                    (worldLo.y + worldHi.y) * 0.5f - camPos.y * scale, t->Position().z});
    t->SetLocalScale({scale, scale, 1});
    _fittedWidth = Screen::Width();
    _fittedHeight = Screen::Height();
    return true;
}
