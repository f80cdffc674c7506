/*
 * Splits a closed outline into convex counter-clockwise polygons of limited size, and computes
 * convex hulls. DecomposePolygon cleans the outline, tests it for self-contact and turns it
 * counter-clockwise; then it passes a convex outline to SplitConvex, or cuts a concave one into
 * triangles and merges them. The order matters: the convexity and ear tests read a positive Cross
 * as a convex corner, which holds only for a counter-clockwise ring. Triangles and merged pieces
 * are held as corner indices, so shared edges are found by comparing integers.
 */
#include "platform/physics/PolygonDecomposition.h"

#include <algorithm>
#include <numeric>

namespace {
// Twice the signed area of the triangle o, a, b: positive for a left turn, zero for a straight
// line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise: the unit square gives 1, or -1 when walked
// clockwise.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// A turn this sharp or flatter counts as straight (sine of the angle between the two edges).
constexpr float kStraight = 1e-6f;

bool Straight(Vector2 a, Vector2 b, Vector2 c) {
    float lab = glm::length(b - a), lbc = glm::length(c - b);
    if (lab <= 0 || lbc <= 0) return true;
    // Cross equals lab * lbc * sine of the turn, so scaling the limit by both lengths makes the
    // test independent of the outline's size.
    return std::fabs(Cross(a, b, c)) <= kStraight * lab * lbc;
}

// Drops repeated corners and corners on a straight line; Box2D dislikes both.
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
    std::vector<Vector2> p;
    for (const Vector2& v : in)
        if (std::isfinite(v.x) && std::isfinite(v.y) && (p.empty() || glm::length(v - p.back()) > 1e-7f))
            p.push_back(v);
    while (p.size() > 1 && glm::length(p.front() - p.back()) <= 1e-7f) p.pop_back();
    // Dropping a corner gives its neighbours new edges, and the index steps past the one that
    // moved up, so passes repeat until one removes nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            if (Straight(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    return p;
}

// Needs a simple outline: a five-pointed star drawn in one stroke also turns left at every corner.
bool ConvexCCW(const std::vector<Vector2>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
    return true;
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // End-point or collinear contact: a zero cross product puts r on the line through p and q, and
    // the box test puts it between them.
    auto on = [](Vector2 p, Vector2 q, Vector2 r, float cr) {
        return cr == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

bool Simple(const std::vector<Vector2>& p) {
    size_t n = p.size();
    // Edge i is paired with j from i + 2 on, because edges i and i + 1 share a corner and would
    // count as touching.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Needs a, b, c counter-clockwise; the border counts as inside, so a corner lying on a cut blocks
// the ear.
bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Triangles as corner indices; empty when no ear is found (numerically hopeless outline).
std::vector<std::vector<int>> EarClip(const std::vector<Vector2>& p) {
    std::vector<int> ring(p.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<std::vector<int>> triangles;
    // Each cut removes one corner, so n corners end as n - 2 triangles.
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
            // A right or straight turn is no ear.
            if (Cross(p[i0], p[i1], p[i2]) <= 0) continue;
            bool blocked = false;
            for (int j : ring) {
                if (j == i0 || j == i1 || j == i2) continue;
                if (InTriangle(p[j], p[i0], p[i1], p[i2])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            triangles.push_back({i0, i1, i2});
            ring.erase(ring.begin() + static_cast<long>(k));
            clipped = true;
        }
        if (!clipped) return {};
    }
    triangles.push_back(ring);
    return triangles;
}

bool ConvexIndices(const std::vector<Vector2>& p, const std::vector<int>& piece) {
    for (size_t i = 0, n = piece.size(); i < n; ++i)
        if (Cross(p[piece[i]], p[piece[(i + 1) % n]], p[piece[(i + 2) % n]]) <= 0) return false;
    return true;
}

// The union of two pieces across their shared edge, or empty when they share none.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
    // Both pieces run counter-clockwise, so a shared edge u to v in one is v to u in the other.
    // {0,1,2} and {0,2,3} meet at the edge 2-0 and give {0,1,2,3}.
    for (size_t ia = 0; ia < a.size(); ++ia) {
        int u = a[ia], v = a[(ia + 1) % a.size()];
        for (size_t ib = 0; ib < b.size(); ++ib) {
            if (b[ib] != v || b[(ib + 1) % b.size()] != u) continue;
            std::vector<int> joined;
            for (size_t k = 0; k < a.size(); ++k) joined.push_back(a[(ia + 1 + k) % a.size()]);  // v .. u
            for (size_t k = 1; k + 1 < b.size(); ++k) joined.push_back(b[(ib + 1 + k) % b.size()]);
            return joined;
        }
    }
    return {};
}

void MergePieces(const std::vector<Vector2>& p, std::vector<std::vector<int>>& pieces, int maxVertices) {
    bool merged = true;
    // The search restarts after each merge, since indices have shifted and the grown piece may fit
    // others; a merge removes one piece, so the loop ends.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<int> joined = Join(pieces[i], pieces[j]);
                if (joined.empty() || static_cast<int>(joined.size()) > maxVertices ||
                    !ConvexIndices(p, joined))
                    continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
    }
}

// A convex polygon with too many corners, as a fan of convex pieces that share diagonals.
void SplitConvex(const std::vector<Vector2>& convex, int maxVertices,
                 std::vector<std::vector<Vector2>>& out) {
    size_t n = convex.size();
    if (static_cast<int>(n) <= maxVertices) {
        out.push_back(convex);
        return;
    }
    // Each piece is corner 0 plus up to step + 1 others. With 12 corners and a limit of 8, step is
    // 6: corners 0-7, then 0 and 7-11.
    size_t step = static_cast<size_t>(maxVertices - 2);
    for (size_t start = 1; start + 1 < n; start += step) {
        size_t end = std::min(start + step, n - 1);
        std::vector<Vector2> piece{convex[0]};
        for (size_t k = start; k <= end; ++k) piece.push_back(convex[k]);
        out.push_back(std::move(piece));
    }
}
}  // namespace

std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Walks back for the upper chain; `lower` keeps it from popping the lower one.
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

PolygonDecomposition DecomposePolygon(const std::vector<Vector2>& outline, int maxVertices) {
    PolygonDecomposition result;
    // SplitConvex advances by maxVertices - 2, which must be at least 1 for its loop to end.
    maxVertices = std::max(maxVertices, 3);
    std::vector<Vector2> p = Clean(outline);
    if (p.size() < 3) return result;
    if (!Simple(p)) {
        result.selfIntersecting = true;
        std::vector<Vector2> hull = ConvexHull(p);
        if (hull.size() >= 3) SplitConvex(hull, maxVertices, result.pieces);
        return result;
    }
    float area = SignedArea(p);
    if (area == 0) return result;
    if (area < 0) std::reverse(p.begin(), p.end());
    if (ConvexCCW(p)) {
        SplitConvex(p, maxVertices, result.pieces);
        return result;
    }
    std::vector<std::vector<int>> pieces = EarClip(p);
    if (pieces.empty()) {
        // Numerically hopeless (nearly touching edges): the hull is better than nothing.
        result.selfIntersecting = true;
        std::vector<Vector2> hull = ConvexHull(p);
        if (hull.size() >= 3) SplitConvex(hull, maxVertices, result.pieces);
        return result;
    }
    MergePieces(p, pieces, maxVertices);
    for (auto& piece : pieces) {
        std::vector<Vector2> corners;
        for (int i : piece) corners.push_back(p[static_cast<size_t>(i)]);
        result.pieces.push_back(std::move(corners));
    }
    return result;
}
