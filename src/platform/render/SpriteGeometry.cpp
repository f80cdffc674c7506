/*
 * Splits a quad into runs along x and along y, then emits one small quad for each pair of an x run
 * and a y run. A sliced item gives up to three runs per axis, and a tiled one repeats the middle
 * run. Count and Write build the runs from the same item by the same rules, so buffers sized from
 * Count fit what Write produces; a change to one must be made in the other.
 */
#include "platform/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One run along an axis: position, texture coordinate and 0..1 across the whole quad.
struct Segment {
    float p0, p1, u0, u1, t0, t1;
    bool centre = false;  // between the borders (a sliced or tiled centre)
};

// A tiled centre never makes more than this many repeats per axis; beyond that the last
// repeat stretches (a stray huge size must not build millions of quads).
constexpr int kMaxTiles = 256;

void BuildAxis(const DrawItem& item, int axis, std::vector<Segment>& out) {
    out.clear();
    const float pMin = axis == 0 ? item.rect.x : item.rect.y;
    const float size = axis == 0 ? item.rect.width : item.rect.height;
    const float uMin = axis == 0 ? item.uv.x : item.uv.y;
    const float uSize = axis == 0 ? item.uv.width : item.uv.height;
    // Drops empty runs, such as a border of width zero. An axis of size zero keeps its runs, with
    // 0 and 1 as the fractions, which avoids dividing by zero.
    auto push = [&](float p0, float p1, float u0, float u1, bool centre = false) {
        if (p1 - p0 <= 0 && size != 0) return;
        out.push_back({p0, p1, u0, u1, size != 0 ? (p0 - pMin) / size : 0.f,
                       size != 0 ? (p1 - pMin) / size : 1.f, centre});
    };
    if (item.mode == SpriteDrawMode::Simple) {
        push(pMin, pMin + size, uMin, uMin + uSize);
        return;
    }
    float bLo = axis == 0 ? item.border.x : item.border.y, bHi = axis == 0 ? item.border.z : item.border.w;
    const float uLo = axis == 0 ? item.uvBorder.x : item.uvBorder.y;
    const float uHi = axis == 0 ? item.uvBorder.z : item.uvBorder.w;
    // Borders wider than the quad shrink together, as the familiar nine-slice does.
    if (bLo + bHi > std::fabs(size) && bLo + bHi > 0) {
        // Borders of 3 and 1 on a size of 2 give k = 0.5 and become 1.5 and 0.5. Their texture
        // coordinates stay as they are, so the full border art is squeezed rather than cut.
        float k = std::fabs(size) / (bLo + bHi);
        bLo *= k, bHi *= k;
    }
    const float c0 = pMin + bLo, c1 = pMin + size - bHi;
    const float cu0 = uMin + uLo, cu1 = uMin + uSize - uHi;
    push(pMin, c0, uMin, cu0);
    const float tile = axis == 0 ? item.tileSize.x : item.tileSize.y;
    if (item.mode == SpriteDrawMode::Tiled && tile > 0 && c1 > c0) {
        // The small subtraction stops rounding noise from adding a sliver: 3.00005 repeats count
        // as 3, while 2.5 still count as 3 with the last one partial.
        const int n = std::min(static_cast<int>(std::ceil((c1 - c0) / tile - 1e-4f)), kMaxTiles);
        for (int i = 0; i < n; ++i) {
            float p0 = c0 + i * tile, p1 = i == n - 1 ? c1 : std::min(c0 + (i + 1) * tile, c1);
            // A partial last repeat shows the matching part of the texture: half a tile wide, half
            // the u range. At the cap it shows the whole range stretched over what is left.
            float frac = i == n - 1 && n == kMaxTiles ? 1.f : (p1 - p0) / tile;
            push(p0, p1, cu0, cu0 + (cu1 - cu0) * frac, true);
        }
    } else {
        push(c0, c1, cu0, cu1, true);
    }
    push(c1, pMin + size, cu1, uMin + uSize);
}

// Scratch lists that keep their memory between calls, one pair per thread. Each call refills them,
// so nothing may rely on their contents afterwards.
thread_local std::vector<Segment> tX, tY;

bool Skipped(const DrawItem& item, const Segment& x, const Segment& y) {
    return !item.fillCenter && x.centre && y.centre;
}
}  // namespace

// Clamps before scaling, since a value outside 0..1 would not fit a byte. 0.5 becomes 127.5 and
// rounds to 128.
void SpriteGeometry::PackColor(const Color& c, uint8_t out[4]) {
    out[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255.f));
    out[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255.f));
    out[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255.f));
    out[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255.f));
}

SpriteGeometry::Counts SpriteGeometry::Count(const DrawItem& item) {
    if (item.mode == SpriteDrawMode::Simple) return {4, 6};
    BuildAxis(item, 0, tX);
    BuildAxis(item, 1, tY);
    size_t quads = 0;
    for (const Segment& y : tY)
        for (const Segment& x : tX) quads += !Skipped(item, x, y);
    return {quads * 4, quads * 6};
}

// `v` and `idx` must have room for what Count returned for the same item. `base` is the index of
// the first vertex written here, so several items can share one buffer.
void SpriteGeometry::Write(const DrawItem& item, bool remapMainTexture, Vertex* v, uint32_t* idx,
                           uint32_t base) {
    if (item.mode == SpriteDrawMode::Simple) {
        tX.assign(1, {item.rect.x, item.rect.xMax(), item.uv.x, item.uv.xMax(), 0.f, 1.f});
        tY.assign(1, {item.rect.y, item.rect.yMax(), item.uv.y, item.uv.yMax(), 0.f, 1.f});
    } else {
        BuildAxis(item, 0, tX);
        BuildAxis(item, 1, tY);
    }
    uint8_t color[4];
    PackColor(item.color, color);
    const Matrix4x4& m = item.transform;
    const Vector3 ax(m[0]), ay(m[1]), origin(m[3]);
    const float sx = item.flipX ? -1.f : 1.f, sy = item.flipY ? -1.f : 1.f;
    uint32_t n = base;
    for (const Segment& y : tY)
        for (const Segment& x : tX) {
            if (Skipped(item, x, y)) continue;
            const float px[4] = {x.p0, x.p1, x.p1, x.p0}, py[4] = {y.p0, y.p0, y.p1, y.p1};
            const float ux[4] = {x.u0, x.u1, x.u1, x.u0}, uy[4] = {y.u0, y.u0, y.u1, y.u1};
            const float tx[4] = {x.t0, x.t1, x.t1, x.t0}, ty[4] = {y.t0, y.t0, y.t1, y.t1};
            for (int k = 0; k < 4; ++k, ++v) {
                // A flip negates the local position and leaves the texture coordinates alone,
                // which mirrors the picture about the pivot at local zero.
                v->position = origin + ax * (px[k] * sx) + ay * (py[k] * sy);
                v->uv1 = {tx[k], ty[k]};
                v->uv = remapMainTexture ? v->uv1 : Vector2(ux[k], uy[k]);
                std::copy_n(color, 4, v->color);
            }
            // The corners run lower-left, lower-right, upper-right, upper-left before any flip;
            // the two triangles share the diagonal from the first to the third.
            idx[0] = n, idx[1] = n + 1, idx[2] = n + 2, idx[3] = n, idx[4] = n + 2, idx[5] = n + 3;
            idx += 6;
            n += 4;
        }
}
