/*
 * Builds a triangle strip of varying width, colour and texture along a polyline and hands it to
 * the renderer. WorldPoints first drops repeated points, and Render relies on that, since
 * directions are normalised differences between neighbours. Render then measures the length, emits
 * two vertices per row, joins the rows with triangles and adds round caps to an open line. The
 * vertex and index buffers are members that are refilled on each call.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>

#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/Texture.h"

namespace {
// A quarter turn counter-clockwise: (1, 0) becomes (0, 1), the left side of the direction.
Vector2 Perp(Vector2 d) {
    return {-d.y, d.x};
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line.
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vector3(0.f);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> out;
    out.reserve(positions.size());
    const Matrix4x4& m = GetTransform()->LocalToWorld();
    // Distance is measured in x and y alone, so points that differ only in z count as repeats, and
    // the result may be shorter than positions.
    for (const Vector3& p : positions) {
        Vector3 w = useWorldSpace ? p : Vector3(m * Vector4(p, 1.f));
        // Repeated points have no direction; they would fold the strip.
        if (!out.empty() && glm::length(Vector2(w - out.back())) < 1e-6f) continue;
        out.push_back(w);
    }
    // A loop whose last point repeats the first would get a closing segment of no length.
    if (loop && out.size() > 2 && glm::length(Vector2(out.front() - out.back())) < 1e-6f) out.pop_back();
    return out;
}

Bounds LineRenderer::GetBounds() const {
    auto points = WorldPoints();
    Bounds b = Bounds::FromPoints(points.data(), points.size());
    float pad = std::max(startWidth, endWidth) * widthMultiplier;
    // Half the widest width on either side, hence one whole width added to the size.
    b.size += Vector3(pad, pad, 0.f);
    return b;
}

void LineRenderer::Render() {
    const std::vector<Vector3> p = WorldPoints();
    const size_t n = p.size();
    if (n < 2 || (startColor.a <= 0 && endColor.a <= 0)) return;
    const bool closed = loop && n > 2;
    const size_t segments = closed ? n : n - 1;

    // Distance along the line for width, colour and texture coordinates.
    std::vector<float> along(n + 1, 0.f);
    // The extra entry holds the segment from the last point back to the first, through i % n. A
    // square of side 1 gives 0, 1, 2, 3, 4; its total is 4 when closed and 3 when open.
    for (size_t i = 1; i <= n; ++i) along[i] = along[i - 1] + glm::length(Vector2(p[i % n] - p[i - 1]));
    const float total = along[segments] > 0 ? along[segments] : 1.f;

    Rect uv{0, 0, 1, 1};
    if (sprite) uv = sprite->UV();
    _vertices.clear();
    _indices.clear();
    auto vertex = [&](Vector3 pos, float t, float side, Color c) {
        Vertex v;
        v.position = pos;
        v.uv1 = {t, side};
        v.uv = {uv.x + t * uv.width, uv.y + side * uv.height};
        SpriteGeometry::PackColor(c, v.color);
        _vertices.push_back(v);
    };
    auto dir = [&](size_t i) {  // direction of the segment that starts at point i
        return glm::normalize(Vector2(p[(i + 1) % n] - p[i]));
    };
    // A closed line repeats point 0 as its last row with t = 1. Sharing the first row would run
    // the colour and texture backwards over the closing segment.
    const size_t rows = closed ? n + 1 : n;
    for (size_t r = 0; r < rows; ++r) {
        const size_t i = r % n;
        const float t = along[r] / total;
        const float half = Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier * 0.5f;
        const Color c = Color::Lerp(startColor, endColor, t);
        Vector2 normal;
        float reach = half;
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        if (hasPrev && hasNext) {
            Vector2 a = dir((i + n - 1) % n), b = dir(i);
            Vector2 bisector = a + b;
            // Opposite directions cancel when the line doubles back, leaving no bisector to
            // normalise, so the outgoing segment's normal is used.
            normal = glm::length(bisector) < 1e-5f ? Perp(b) : Perp(glm::normalize(bisector));
            // Dividing by this cosine keeps the segments at full width through the corner: a right
            // angle gives about 0.707, so reach is 1.41 times half. At the 0.25 limit the division
            // gives half * 4, so the cap takes over without a jump.
            float cosHalf = glm::dot(normal, Perp(b));
            // Past about 150 degrees the mitre would spike; cap it at twice the width.
            reach = cosHalf > 0.25f ? half / cosHalf : half * 4.f;
        } else {
            normal = Perp(hasNext ? dir(i) : dir(i - 1));
        }
        const Vector3 offset(normal * reach, 0.f);
        vertex(p[i] - offset, t, 0.f, c);
        vertex(p[i] + offset, t, 1.f, c);
    }
    for (uint32_t r = 0; r + 1 < rows; ++r) {
        // Row r owns vertices 2r and 2r + 1, so the first quad is 0, 1, 3 and 0, 3, 2.
        const uint32_t a = 2 * r;
        _indices.insert(_indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    if (numCapVertices > 0 && !closed) {
        const int k = std::min(numCapVertices, 32);
        for (int end = 0; end < 2; ++end) {
            const size_t i = end == 0 ? 0 : n - 1;
            const float t = end == 0 ? 0.f : 1.f;
            const float half = (end == 0 ? startWidth : endWidth) * widthMultiplier * 0.5f;
            const Color c = end == 0 ? startColor : endColor;
            // Points out of the line at either end, so one loop can build both caps.
            const Vector2 forward = end == 0 ? -dir(0) : dir(n - 2);
            // Taken before the centre is pushed, so it is that vertex's own index; the arc follows
            // from centre + 1.
            const uint32_t centre = static_cast<uint32_t>(_vertices.size());
            vertex(p[i], t, 0.5f, c);
            // Half a circle from one edge of the line round the end to the other.
            for (int s = 0; s <= k + 1; ++s) {
                // k inner points plus both edges make k + 2 arc vertices and k + 1 triangles. With
                // k = 1 the angles are -90, 0 and 90 degrees.
                float angle = -Mathf::PI / 2 + Mathf::PI * s / (k + 1);
                Vector2 d = forward * std::cos(angle) + Perp(forward) * std::sin(angle);
                vertex(p[i] + Vector3(d * half, 0.f), t, 0.5f + 0.5f * std::sin(angle), c);
            }
            for (int s = 0; s <= k; ++s)
                _indices.insert(_indices.end(), {centre, centre + 1 + s, centre + 2 + s});
        }
    }
    // The transform stays at identity because the vertices are already in world space.
    DrawItem state;
    state.texture = sprite ? sprite->GetTexture().get() : nullptr;
    state.material = EffectiveMaterial();
    Renderer::DrawTriangles(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(), state);
}

void LineRenderer::Reflect(ClassBuilder<LineRenderer>& t) {
    // width and color overwrite both the start and end values, so the order in which they are
    // applied with those fields matters.
    t.Base<Renderer2D>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("numCapVertices", &LineRenderer::numCapVertices)
        .Field("sprite", &LineRenderer::sprite)
        .Property("width", &LineRenderer::SetWidth)
        .Property("color", &LineRenderer::SetColor);
}
