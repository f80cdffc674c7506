/*
 * Tracks the enabled cameras and converts points between world, viewport and screen pixels.
 * OnEnable and OnDisable maintain one shared list, from which Main and AllCameras pick.
 * Conversions meet in viewport space: a screen point becomes a viewport point through PixelRect,
 * then a world point through the view size and the transform, and the way back undoes those steps.
 * PixelRect also sets the aspect ratio, so changing rect or the target changes how much world is
 * shown across.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace {
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
    // Besides this camera, the erase drops references that no longer point to a live one.
    auto& list = Enabled();
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& r) { return !r || r == this; }),
        list.end());
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (auto& r : Enabled()) {
        Camera* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->Owner()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (auto& r : Enabled())
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Vector2 Camera::TargetSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect Camera::PixelRect() const {
    Vector2 t = TargetSize();
    // The edges are clamped, not the size, so a rect hanging over the target is cut: x 0.5 and
    // width 1 on an 800 pixel target cover 400 to 800. One wholly outside gets size 0.
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    float x1 = std::clamp(rect.xMax(), 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
    return {x0 * t.x, y0 * t.y, std::max(x1 - x0, 0.f) * t.x, std::max(y1 - y0, 0.f) * t.y};
}

float Camera::Aspect() const {
    Rect p = PixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    Transform* t = GetTransform();
    // Position and rotation only: a scaled camera object does not zoom.
    Matrix4x4 camToWorld = glm::translate(Matrix4x4(1.f), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::inverse(camToWorld);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // With orthographicSize 5 and aspect 1.6, halfW is 8, so a point 8 units to the right maps to
    // clip x 1. The floor keeps a size of 0 from dividing by zero.
    float halfH = std::max(orthographicSize, 1e-6f), halfW = halfH * Aspect();
    Matrix4x4 p(0.f);
    p[0][0] = 1.f / halfW;
    p[1][1] = 1.f / halfH;
    p[3][3] = 1.f;
    return p;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 half = ViewSize() * 0.5f;
    // With a half view of 8 by 5, viewport (1, 0.5, 10) becomes local (8, 0, 10): the middle of
    // the right edge, 10 units ahead.
    Vector3 local{(v.x * 2.f - 1.f) * half.x, (v.y * 2.f - 1.f) * half.y, v.z};
    Transform* t = GetTransform();
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Transform* t = GetTransform();
    Vector3 local = glm::inverse(t->Rotation()) * (w - t->Position());
    Vector2 half = ViewSize() * 0.5f;
    return {Mathf::SafeDiv(local.x, half.x) * 0.5f + 0.5f, Mathf::SafeDiv(local.y, half.y) * 0.5f + 0.5f,
            local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = PixelRect();
    return {Mathf::SafeDiv(s.x - p.x, p.width), Mathf::SafeDiv(s.y - p.y, p.height), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Rect Camera::WorldRect() const {
    Vector3 c = GetTransform()->Position();
    Vector2 size = ViewSize();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

void Camera::Render() {
    Renderer::RenderCamera(*this, targetTexture.get());
}

void Camera::SetCullingLayers(std::vector<std::string> names) {
    // Starts from no layers, so an empty list draws none, and an unknown name is logged and
    // skipped. Layers 0 and 3 give 1 + 8 = 9.
    cullingMask = 0;
    for (auto& n : names) {
        if (int l = Layers::NameToLayer(n); l >= 0)
            cullingMask |= 1 << l;
        else
            LogSink::Warning("camera on '" + Name() + "': no layer named '" + n + "' to draw");
    }
}

void Camera::Reflect(ClassBuilder<Camera>& t) {
    // cullingLayers and cullingMask write the same member, so the one applied last wins.
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Range(0.001, 10000)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Range(-2147483648.0, 2147483647.0)  // a bit mask: every bit may be set
        .Property("cullingLayers", &Camera::SetCullingLayers)
        .Field("rect", &Camera::rect);
}

void Camera::ForgetAll() {
    Enabled().clear();
}
