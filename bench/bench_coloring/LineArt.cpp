/*
 * Draws a repeatable test picture by laying dark, soft-edged strokes on a white image. Shapes are
 * first turned into lists of points, then stroked as a chain of capsules, and each capsule darkens
 * the pixels it covers. Strokes can only darken, so the order in which they cross does not matter;
 * the specks alone write white back, which is why they come after the lines. One random generator
 * feeds all the shapes, so adding or removing a single draw changes everything placed after it.
 */
#include "LineArt.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct P {
    float x, y;
};

// Keeps a reference to the image, which must outlive it.
class Ink {
public:
    explicit Ink(Image& img) : _img(img) {}

    // A capsule from a to b of half width hw, darkening towards its spine.
    void Segment(P a, P b, float hw) {
        // The box is widened by one pixel for the soft edge and clipped to the image, since shapes
        // may hang over the border. A capsule wholly outside leaves an empty range and draws
        // nothing.
        const int x0 = std::max(0, int(std::floor(std::min(a.x, b.x) - hw - 1)));
        const int x1 = std::min(_img.width - 1, int(std::ceil(std::max(a.x, b.x) + hw + 1)));
        const int y0 = std::max(0, int(std::floor(std::min(a.y, b.y) - hw - 1)));
        const int y1 = std::min(_img.height - 1, int(std::ceil(std::max(a.y, b.y) + hw + 1)));
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Position of the pixel's nearest point along the segment, clamped to the ends,
                // which makes them round. When a equals b the length is zero; t = 0 avoids the
                // division and the result is a round dot.
                float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
                t = std::clamp(t, 0.f, 1.f);
                const float ex = x - (a.x + t * dx), ey = y - (a.y + t * dy);
                // Coverage falls from 1 to 0 over one pixel around the edge. With hw = 1.8 it is
                // full up to distance 1.3, 0.3 at distance 2.0 and zero from 2.3.
                const float cov = std::clamp(hw + 0.5f - std::sqrt(ex * ex + ey * ey), 0.f, 1.f);
                if (cov > 0) Darken(x, y, cov);
            }
    }

    // A closed or open polyline, leaving out the stretch [gapFrom, gapTo) of its length.
    void Path(const std::vector<P>& pts, bool closed, float hw, float gapFrom = -1, float gapTo = -1) {
        float along = 0;
        const size_t n = pts.size();
        // Four points give three segments when open and four when closed; the modulo then joins
        // the last point to the first.
        for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
            const P a = pts[i], b = pts[(i + 1) % n];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            // Only a segment that overlaps the gap is split. One running from 10 to 20 with a gap
            // of 14 to 17 gets s0 = 0.4 and s1 = 0.7, so 10-14 and 17-20 are drawn. The default
            // gap of -1 to -1 lies before any length and leaves the path whole.
            if (!(along + len <= gapFrom || along >= gapTo)) {
                // Split the segment around the gap.
                const float s0 = std::clamp((gapFrom - along) / len, 0.f, 1.f);
                const float s1 = std::clamp((gapTo - along) / len, 0.f, 1.f);
                if (s0 > 0) Segment(a, Lerp(a, b, s0), hw);
                if (s1 < 1) Segment(Lerp(a, b, s1), b, hw);
            } else {
                Segment(a, b, hw);
            }
            along += len;
        }
    }

    // Does no bounds check, so callers must stay inside the image. Taking the minimum keeps the
    // darkest stroke: overlapping capsules of one line do not add up into blotches. Coverage 0.25
    // gives 191.
    void Darken(int x, int y, float cov) {
        uint8_t* p = _img.At(x, y);
        const uint8_t v = uint8_t(std::lround(255 * (1 - cov)));
        for (int c = 0; c < 3; ++c) p[c] = std::min(p[c], v);
    }

private:
    static P Lerp(P a, P b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    Image& _img;
};

std::vector<P> Ellipse(P c, float rx, float ry, float step) {
    // Spaces the points about one step apart on the larger radius: radius 100 with step 3 gives
    // 209 points. At least 12 keep a tiny ellipse round.
    const int n = std::max(12, int(2 * 3.14159f * std::max(rx, ry) / step));
    std::vector<P> pts(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2 * 3.14159265f * i / n;
        pts[i] = {c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
    }
    return pts;
}

std::vector<P> Star(P c, float r, int points, float inner, float turn) {
    std::vector<P> pts;
    // Tips and notches alternate, so five points give ten vertices, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a = turn + 3.14159265f * i / points;
        const float rr = (i % 2) ? r * inner : r;
        pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    return pts;
}

// Includes the closing segment, so a gap position drawn from this length matches the way Path
// measures a closed outline.
float PathLength(const std::vector<P>& pts) {
    float l = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const P a = pts[i], b = pts[(i + 1) % pts.size()];
        l += std::hypot(b.x - a.x, b.y - a.y);
    }
    return l;
}

}  // namespace

Image MakeLineArt(int size, uint32_t seed) {
    Image img(size, size, 0xFFFFFFFF);
    Ink ink(img);
    std::mt19937 rng(seed);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const float u = size / 1024.f;
    // The constant part makes lines grow more slowly than the picture: 1.8 at size 1024, 2.6 at
    // 2048.
    const float hw = 1.0f + 0.8f * u;  // outline half width
    const float step = 3.f * u;

    // Some outlines get a gap a little wider than a pixel, so two areas meet through it.
    auto closedShape = [&](const std::vector<P>& pts, float width) {
        if (uni(0, 1) < 0.12f) {
            const float at = uni(0, PathLength(pts) - 4);
            // The round ends on both sides reach into the gap by one half width each, so twice the
            // width is added. At width 1.8 the gap is 5.1 long and 1.5 stays open.
            ink.Path(pts, true, width, at, at + 1.5f + width * 2);
        } else {
            ink.Path(pts, true, width);
        }
    };

    const float m = 8 * u;
    ink.Path({{m, m}, {size - m, m}, {size - m, size - m}, {m, size - m}}, true, hw);

    for (int i = 0; i < 24; ++i) {
        const float r = uni(20, 180) * u;
        closedShape(Ellipse({uni(0, size), uni(0, size)}, r, r * uni(0.6f, 1.f), step), hw);
    }
    for (int i = 0; i < 14; ++i)
        closedShape(Star({uni(0, size), uni(0, size)}, uni(30, 200) * u, 3 + int(rng() % 6), uni(0.4f, 0.8f),
                         uni(0, 6)),
                    hw);
    for (int i = 0; i < 5; ++i) {
        const P c{uni(0, size), uni(0, size)};
        const float r = uni(25, 60) * u;
        closedShape(Ellipse(c, r, r, step), hw);
        // Eight petals of radius 0.8r centred 1.8r out just touch the middle circle. Neighbouring
        // centres are about 1.38r apart, less than two petal radii, so the petals overlap and
        // enclose small areas between them.
        for (int k = 0; k < 8; ++k) {
            const float a = k * 3.14159265f / 4;
            closedShape(Ellipse({c.x + 1.8f * r * std::cos(a), c.y + 1.8f * r * std::sin(a)}, 0.8f * r,
                                0.8f * r, step),
                        hw);
        }
    }
    // A checked cloth: many small cells.
    {
        // Side and cell both scale with the size, giving 22 lines each way and so 21 by 21 cells
        // at any size. The start is at most half way across, which keeps the cloth inside the
        // picture.
        const float x0 = uni(0.1f, 0.5f) * size, y0 = uni(0.1f, 0.5f) * size, side = 0.3f * size,
                    cell = 14 * u;
        for (float t = 0; t <= side; t += cell) {
            ink.Segment({x0 + t, y0}, {x0 + t, y0 + side}, hw * 0.8f);
            ink.Segment({x0, y0 + t}, {x0 + side, y0 + t}, hw * 0.8f);
        }
    }
    // Waves across the whole picture, two of them thin enough to leak.
    for (int i = 0; i < 6; ++i) {
        std::vector<P> wave;
        const float y = uni(0, size), amp = uni(10, 60) * u, freq = uni(2, 8) / size;
        for (float x = 0; x <= size; x += step) wave.push_back({x, y + amp * std::sin(6.2832f * freq * x)});
        // At half width 0.45 a pixel midway between two rows gets coverage 0.45 and stays a mid
        // grey of 140. This width does not scale with the size.
        ink.Path(wave, false, i < 2 ? 0.45f : hw);
    }
    // Specks: a dark ring around a single white pixel, and plain dots.
    for (int i = 0; i < 60; ++i) {
        // Keeps the centre between 2 and size - 3, so the 3 by 3 block stays inside the image as
        // Darken requires.
        const int x = 2 + int(rng() % (size - 4)), y = 2 + int(rng() % (size - 4));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) ink.Darken(x + dx, y + dy, 1.f);
        // Written directly because Darken cannot lighten a pixel that a line has already covered.
        uint8_t* p = img.At(x, y);
        p[0] = p[1] = p[2] = 255;
    }
    for (int i = 0; i < 200; ++i) {
        const P c{uni(0, size), uni(0, size)};
        ink.Segment(c, c, uni(0.5f, 2.5f) * u);
    }
    return img;
}
