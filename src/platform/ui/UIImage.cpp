/*
 * Turns a sprite and a tint into one draw call: a plain quad, a nine-sliced quad, a cropped bar or
 * a radial fan. Draw starts from ShapeItem, which takes its rectangle from DrawingRect, which in
 * turn asks NativeSize for the aspect. ShapeItem knows nothing of the fill, so a mask that uses it
 * cuts by the whole picture. Rectangles are in local units with y upward, and the context adds the
 * transform.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ClassDB.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawContext.h"

namespace {
// Canvas units per sprite pixel: a sprite made for 100 pixels per unit shows at its pixel size.
constexpr float kReferencePixelsPerUnit = 100.f;

// A clock-hand sweep over `r` from `origin` (0 bottom, 1 right, 2 top, 3 left), `amount` of a
// turn: a fan of triangles from the centre to points on the rectangle's edge.
void RadialFan(Rect r, Rect uv, int origin, bool clockwise, float amount, Color c, std::vector<Vertex>& v,
               std::vector<uint32_t>& idx) {
    const float pi = Mathf::PI;
    Vector2 centre = r.center(), half(r.width / 2, r.height / 2);
    // Origin 0 gives -90 degrees, 1 gives 0, 2 gives 90 and 3 gives 180; the bit mask keeps other
    // values within those four.
    float start = -pi / 2 + (origin & 3) * (pi / 2);
    float sweep = amount * 2 * pi * (clockwise ? -1.f : 1.f);
    // The corners the sweep passes, so the edge points follow the rectangle's outline.
    std::vector<float> angles;
    float corners[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                        std::atan2(-half.y, half.x)};
    for (float ca : corners)
        for (int k = -2; k <= 2; ++k) {
            // Dividing by the signed sweep gives progress from 0 to 1 in either direction. On a
            // square, origin 2, clockwise, amount 0.25 runs from 90 to 0 degrees, and the corner
            // at 45 gets t = 0.5. The extra turns find corners whose atan2 angle lies a full
            // circle away from the sweep.
            float a = ca + k * 2 * pi, t = (a - start) / sweep;
            if (t > 0 && t < 1) angles.push_back(a);
        }
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.begin(), start);
    angles.push_back(start + sweep);
    auto vertex = [&](Vector2 p) {
        Vertex x;
        x.position = {p.x, p.y, 0};
        Vector2 t((p.x - r.x) / std::max(r.width, 1e-6f), (p.y - r.y) / std::max(r.height, 1e-6f));
        x.uv = {uv.x + t.x * uv.width, uv.y + t.y * uv.height};
        x.uv1 = t;
        SpriteGeometry::PackColor(c, x.color);
        return x;
    };
    v.push_back(vertex(centre));
    for (float a : angles) {
        Vector2 d(std::cos(a), std::sin(a));
        // Distance along the ray to the vertical and then the horizontal edge; the nearer one is
        // where it leaves the rectangle. A ray parallel to an edge gets a huge distance, so the
        // other edge decides.
        float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        v.push_back(vertex(centre + d * std::min(tx, ty)));
    }
    // Vertex 0 is the centre, so the indices are right only if v came in empty. Four vertices give
    // two triangles.
    for (uint32_t i = 1; i + 1 < v.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
}
}  // namespace

Vector2 UIImage::NativeSize() const {
    if (!sprite) return {0, 0};
    Rect tr = sprite->TextureRect();
    // A 64 pixel wide sprite at 50 pixels per unit comes out 64 * 100 / 50 = 128 units wide.
    float k = kReferencePixelsPerUnit / std::max(sprite->PixelsPerUnit(), 1e-3f);
    return {tr.width * k, tr.height * k};
}

DrawItem UIImage::ShapeItem() const {
    DrawItem item;
    item.material = material.get();
    if (sprite && sprite->GetTexture()) {
        item.texture = sprite->GetTexture().get();
        item.uv = sprite->UV();
    }
    item.rect = DrawingRect();
    return item;
}

void UIImage::Draw(UIDrawContext& ctx, Color tint) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    DrawItem item = ShapeItem();
    item.color = color * tint;
    if (item.color.a <= 0) return;
    Rect& r = item.rect;
    Rect& uv = item.uv;
    if (type == ImageType::Sliced && sprite && sprite->Border() != Vector4(0.f)) {
        float k = kReferencePixelsPerUnit / std::max(sprite->PixelsPerUnit(), 1e-3f);
        item.mode = SpriteDrawMode::Sliced;
        // A sliced picture takes the whole rectangle, so preserveAspect has no effect on it.
        item.rect = rt->GetRect();
        item.border = sprite->Border() * k;
        item.uvBorder = sprite->UVBorder();
        item.fillCenter = fillCenter;
    } else if (type == ImageType::Filled) {
        float a = _fillAmount;
        if (a <= 0) return;
        // A full circle falls through to the plain quad below.
        if (fillMethod == FillMethod::Radial360 && a < 1) {
            std::vector<Vertex> v;
            std::vector<uint32_t> idx;
            RadialFan(r, uv, fillOrigin, fillClockwise, a, item.color, v, idx);
            ctx.DrawTriangles(std::move(v), idx, item, rt->LocalToWorld());
            return;
        }
        // A bar: the part of the picture from the origin edge.
        if (fillMethod == FillMethod::Horizontal) {
            // The start moves before the width shrinks, as it needs the full width: 200 wide at
            // 0.25 moves by 150 and keeps 50. The uv changes by the same share, so the picture is
            // cropped and not squeezed.
            if (fillOrigin == 1) r.x += r.width * (1 - a), uv.x += uv.width * (1 - a);
            r.width *= a, uv.width *= a;
        } else if (fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1) r.y += r.height * (1 - a), uv.y += uv.height * (1 - a);
            r.height *= a, uv.height *= a;
        }
    }
    ctx.DrawQuad(item, rt->LocalToWorld());
}

void UIImage::SetNativeSize() {
    Vector2 n = NativeSize();
    RectTransform* rt = GetRectTransform();
    if (!rt || n.x <= 0 || n.y <= 0) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(n);
}

Rect UIImage::DrawingRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    Vector2 n = NativeSize();
    if (!preserveAspect || n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = n.x / n.y, rectAspect = r.width / r.height;
    Vector2 pivot = rt->Pivot();
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        // The pivot shares out the space left over: a 2:1 sprite in a 100 by 100 rectangle is 50
        // high, and pivot 0.5 lifts it by 25.
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

float UIImage::PreferredSize(int axis) const {
    Vector2 n = NativeSize();
    return n.x > 0 ? n[axis] : -1;
}

void UIImage::Reflect(ClassBuilder<UIImage>& t) {
    t.Base<Graphic>()
        .Field("sprite", &UIImage::sprite)
        .Field("imageType", &UIImage::type)  // "type" names the component in a document
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillClockwise", &UIImage::fillClockwise)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Field("fillCenter", &UIImage::fillCenter)
        .Property("fillAmount", &UIImage::SetFillAmount)
        .Method("SetFillAmount", &UIImage::SetFillAmount)
        .Method("SetNativeSize", &UIImage::SetNativeSize);
}
