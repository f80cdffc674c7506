/*
 * Builds colour and alpha fades for sprite and text renderers from two templates that hand a
 * getter and a setter to Tween::To. A null renderer logs a warning and gives an empty handle.
 */
#include "platform/anim/RenderTweens.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace {
// Any renderer with a public `color`.
template <class R>
TweenHandle ColorOf(R* r, Color end, float d) {
    if (!r) return LogSink::Warning("Tween::FadeColor: no renderer"), TweenHandle{};
    // Writes all four channels, so a fade of the alpha running on the same renderer competes with
    // it. The lambdas hold a bare pointer; passing `r` as target is what ties the tween to the
    // renderer.
    return Tween::To(
        r, [r] { return r->color; }, [r](Color c) { r->color = c; }, end, d);
}

template <class R>
TweenHandle AlphaOf(R* r, float alpha, float d) {
    if (!r) return LogSink::Warning("Tween::Fade: no renderer"), TweenHandle{};
    return Tween::To(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, d);
}
}  // namespace

namespace Tween {
TweenHandle FadeColor(SpriteRenderer* r, Color end, float d) {
    return ColorOf(r, end, d);
}
TweenHandle Fade(SpriteRenderer* r, float alpha, float d) {
    return AlphaOf(r, alpha, d);
}
TweenHandle FadeColor(TextRenderer* r, Color end, float d) {
    return ColorOf(r, end, d);
}
TweenHandle Fade(TextRenderer* r, float alpha, float d) {
    return AlphaOf(r, alpha, d);
}
}  // namespace Tween
