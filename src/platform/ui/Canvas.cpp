/*
 * Keeps a registry of enabled canvases, fits each root canvas's rectangle to the screen and
 * converts between screen pixels and world points. UpdateRectTransform writes the size, scale and
 * pose, and the conversions read that rectangle back, so they depend on its last update.
 * RootCanvases filters and sorts the registry, and ForceUpdateCanvases works through its result.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}
}  // namespace

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

void Canvas::Awake() {
    if (!GetRectTransform())
        LogSink::Error("Canvas on '" + Name() + "' needs a RectTransform; it draws nothing");
}

void Canvas::OnEnable() {
    Registry().emplace_back(this);
    UpdateRectTransform();
    UILayout::SetDirty();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

// A disabled canvas higher up does not count, so switching off the outer canvas turns a nested one
// into a root.
bool Canvas::IsRootCanvas() const {
    for (SceneObject* o = Owner()->Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    return true;
}

// Overwrites the result on the way up, so the topmost enabled canvas wins, not the nearest.
Canvas* Canvas::RootCanvasOf(const SceneObject* object) {
    Canvas* found = nullptr;
    for (const SceneObject* o = object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsEnabled()) found = c;
    return found;
}

float Canvas::ScaleFactor() const {
    // The topmost canvas has no enabled canvas above it, so this recursion goes one level deep.
    if (!IsRootCanvas())
        if (Canvas* root = RootCanvasOf(Owner())) return root->ScaleFactor();
    auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) return 1;
    float s = scaler->ScaleFactorFor(ScreenSize());
    // Zero, negative and non-finite factors become 1, because UpdateRectTransform divides the
    // screen size by the result.
    return s > 0 && std::isfinite(s) ? s : 1;
}

Camera* Canvas::PlacementCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = worldCamera.Get();
    // An inactive or disabled camera counts as none, which switches both the placement and the
    // sort key to overlay.
    return cam && cam->IsActiveAndEnabled() ? cam : nullptr;
}

void Canvas::UpdateRectTransform() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsRootCanvas()) return;
    Vector2 screen = ScreenSize();
    float s = ScaleFactor();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // On a 1080x1920 screen with s = 1.5 the rectangle is 720x1280 canvas units, and the scale of
    // 1.5 brings it back to 1080x1920.
    rt->SetSizeDelta(screen / s);
    // Overlay: one world unit is one screen pixel, so world points on the canvas are screen points.
    Vector3 scale(s, s, 1);
    Vector3 position(screen.x / 2, screen.y / 2, 0);
    Quaternion rotation(1, 0, 0, 0);
    if (Camera* cam = PlacementCamera()) {
        // In front of the camera, filling its view: world units per screen pixel times pixels per unit.
        float unitsPerPixel = cam->ViewSize().y / std::max(screen.y, 1.f);
        // A view 10 units high on a 1000 pixel high screen gives 0.01 units per pixel; with s = 2
        // the scale is 0.02, and the 500 canvas units of height span the 10 units.
        scale = Vector3(s * unitsPerPixel, s * unitsPerPixel, 1);
        rotation = cam->GetTransform()->Rotation();
        position = cam->ScreenToWorldPoint({screen.x / 2, screen.y / 2, planeDistance});
    }
    if (rt->LocalScale() != scale) rt->SetLocalScale(scale);
    if (rt->Rotation() != rotation) rt->SetRotation(rotation);
    if (rt->Position() != position) rt->SetPosition(position);
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {screen.x, screen.y, 0};
    Vector2 size = rt->Size(), ss = ScreenSize();
    // The offset from the screen's centre as a share of its size, applied to the rectangle: three
    // quarters of the way across gives 0.25 of the width, counted from the rectangle's own centre.
    Vector2 local = (screen / ss - Vector2(0.5f, 0.5f)) * size;
    Rect r = rt->GetRect();
    local += Vector2(r.x + r.width / 2, r.y + r.height / 2);
    return rt->TransformPoint({local.x, local.y, 0});
}

Matrix4x4 Canvas::WorldToScreenMatrix() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return Matrix4x4(1.f);
    Rect r = rt->GetRect();
    Vector2 size = rt->Size(), ss = ScreenSize();
    // An empty rectangle would make the division below fail to give a usable scale.
    if (size.x == 0 || size.y == 0) return Matrix4x4(1.f);
    Vector2 k = ss / size;
    Matrix4x4 m(1.f);
    // Matrices are column-major, so m[3] is the translation. It moves the rectangle's lower-left
    // corner to the screen origin: with r.x = -360 and k.x = 1.5, local -360 becomes -540 + 540 =
    // 0 and local 360 becomes 1080.
    m[0][0] = k.x;
    m[1][1] = k.y;
    m[3][0] = -r.x * k.x;
    m[3][1] = -r.y * k.y;
    return m * rt->WorldToLocal();
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    Vector4 p = WorldToScreenMatrix() * Vector4(world, 1);
    return {p.x, p.y};
}

long long Canvas::SortKey() const {
    long long overlay = PlacementCamera() ? 0 : 1;
    long long layer = SortingLayers::IndexOf(sortingLayerName);
    // Adding 2^31 shifts a 32-bit order into 0 to 2^32 - 1, so a negative order cannot borrow from
    // the layer bits that start at 36. Order -1 gives 2147483647, just below the 2147483648 of
    // order 0.
    return (overlay << 56) + (layer << 36) + static_cast<long long>(sortingOrder) + (1ll << 31);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    std::erase_if(Registry(), [](const Ref<Canvas>& r) { return !r; });
    for (auto& r : Registry())
        if (r->IsActiveAndEnabled() && r->GetRectTransform() && r->IsRootCanvas()) out.push_back(r.Get());
    // The sort is stable, so canvases with equal keys stay in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->SortKey() < b->SortKey(); });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvases()) c->UpdateRectTransform();
    // Runs after the loop so that layout starts from root rectangles that already match the
    // screen.
    UILayout::RebuildIfDirty();
}

void Canvas::Reflect(ClassBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayerName", &Canvas::sortingLayerName);
}

// A canvas that is still enabled stays out of RootCanvases after this until its OnEnable runs
// again.
void Canvas::ForgetAll() {
    Registry().clear();
}
