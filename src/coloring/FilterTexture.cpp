/*
 * Builds a filtered copy of a picture, entirely in the constructor. The colour and tolerance
 * become one byte range per channel, and each pixel is copied whole or left blank, four at a time
 * with SSE2 and singly otherwise.
 */
#include "coloring/FilterTexture.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

FilterTexture::FilterTexture(const Image& texture, const uint8_t colour[4], int tolerance) {
    const size_t n = static_cast<size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0);
    _textureCopy.width = texture.width;
    _textureCopy.height = texture.height;
    // Starting out blank means dropped pixels need no write, and each early return leaves a blank
    // picture.
    _textureCopy.pixels.assign(n * 4, 0);
    if (texture.pixels.size() < n * 4) return;
    // c - t < p < c + t is lo <= p <= hi with lo = c - t + 1 and hi = c + t - 1, which is one
    // unsigned compare: (p - lo) mod 256 <= hi - lo. Alpha always passes.
    uint8_t lo[4] = {0, 0, 0, 0}, span[4] = {0, 0, 0, 255};
    // The clamps keep both ends in a byte: colour 250 with tolerance 20 gives 231 to 255, span 24.
    for (int c = 0; c < 3; ++c) {
        const int a = std::max(colour[c] - tolerance + 1, 0), b = std::min(colour[c] + tolerance - 1, 255);
        if (a > b) return;  // nothing lies strictly inside
        lo[c] = static_cast<uint8_t>(a);
        span[c] = static_cast<uint8_t>(b - a);
    }
    const uint8_t* src = texture.pixels.data();
    uint8_t* dst = _textureCopy.pixels.data();
    size_t i = 0;
#ifdef __SSE2__
    uint32_t loWord, spanWord;
    std::memcpy(&loWord, lo, 4);
    std::memcpy(&spanWord, span, 4);
    const __m128i vlo = _mm_set1_epi32(static_cast<int>(loWord));
    const __m128i vspan = _mm_set1_epi32(static_cast<int>(spanWord));
    const __m128i ones = _mm_set1_epi32(-1);
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        const __m128i off = _mm_sub_epi8(p, vlo);
        // SSE2 has no unsigned byte "at most", so min(off, span) == off stands in; with lo 231, a
        // 230 wraps to 255 and fails.
        const __m128i inside = _mm_cmpeq_epi8(_mm_min_epu8(off, vspan), off);
        const __m128i keep = _mm_cmpeq_epi32(inside, ones);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_and_si128(p, keep));
    }
#endif
    for (; i < n; ++i) {
        bool keep = true;
        // Without the cast to a byte, a negative difference would pass as small.
        for (int c = 0; c < 4; ++c) keep = keep && static_cast<uint8_t>(src[i * 4 + c] - lo[c]) <= span[c];
        if (keep) std::memcpy(dst + i * 4, src + i * 4, 4);
    }
}
