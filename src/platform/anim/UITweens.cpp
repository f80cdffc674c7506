/*
 * Turns UI components into targets for the general tweens by wrapping each property in a getter
 * and a setter. The component is passed along as the tween's target, and the lambdas hold it as a
 * plain pointer, which does not keep it alive. A null component gives a warning and an empty
 * handle.
 */
#include "platform/anim/UITweens.h"

#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
Tween::AnchoredTarget Anchored(RectTransform* r) {
    return {r, [r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }};
}

// Has to run before the lambdas are used, since they dereference the pointer unchecked.
bool Missing(const void* p, const char* what) {
    if (p) return false;
    LogSink::Warning(std::string("Tween::") + what + ": no target");
    return true;
}
}  // namespace

namespace Tween {

// The inner call picks the overload that takes an AnchoredTarget, so this does not call itself.
TweenHandle AnchorMove(RectTransform* r, Vector2 end, float d) {
    return Missing(r, "AnchorMove") ? TweenHandle{} : AnchorMove(Anchored(r), end, d);
}
TweenHandle AnchorMoveX(RectTransform* r, float end, float d) {
    return Missing(r, "AnchorMoveX") ? TweenHandle{} : AnchorMoveX(Anchored(r), end, d);
}
TweenHandle AnchorMoveY(RectTransform* r, float end, float d) {
    return Missing(r, "AnchorMoveY") ? TweenHandle{} : AnchorMoveY(Anchored(r), end, d);
}

TweenHandle FadeColor(Graphic* g, Color end, float d) {
    if (Missing(g, "FadeColor")) return {};
    return To(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, d);
}

// Writes alpha alone, leaving red, green and blue to other writers.
TweenHandle Fade(Graphic* g, float alpha, float d) {
    if (Missing(g, "Fade")) return {};
    return To(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, d);
}

TweenHandle Fade(CanvasGroup* group, float alpha, float d) {
    if (Missing(group, "Fade")) return {};
    return To(
        group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, d);
}

}  // namespace Tween
