/*
 * Keeps a graphic's tint as two independent fades, one for colour and one for alpha. Nothing is
 * stepped per frame: each fade stores its start, and TintColor works out the value when asked.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ClassDB.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// Null when the object has a plain transform; callers must check.
RectTransform* Graphic::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(GetTransform());
}

void Graphic::Awake() {
    if (!GetRectTransform())
        LogSink::Error(TypeName() + " on '" + Name() +
                       "' needs a RectTransform; it is neither drawn nor touched");
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::RootCanvasOf(Owner());
}

// A fade started at 10 with a duration of 0.2 is a quarter done at 10.05. A duration of zero or
// less gives the target at once and avoids the division.
Color Graphic::Fade::At(double unscaledNow, double scaledNow) const {
    double now = unscaled ? unscaledNow : scaledNow;
    if (duration <= 0 || now >= start + duration) return to;
    float t = Mathf::Clamp01(static_cast<float>((now - start) / duration));
    return Color::Lerp(from, to, t);
}

Color Graphic::TintColor() const {
    double u = Time::UnscaledTimeD(), s = Time::TimeD();
    Color c = _colorFade.At(u, s);
    // Only the alpha of the second fade counts: 0.5 from each gives 0.25.
    c.a *= _alphaFade.At(u, s).a;
    return c;
}

// Starts from the tint of this moment, so interrupting a running fade causes no jump. The start
// time must come from the clock that At will read.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    double u = Time::UnscaledTimeD(), s = Time::TimeD();
    _colorFade = {_colorFade.At(u, s), target, ignoreTimeScale ? u : s, duration, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    double u = Time::UnscaledTimeD(), s = Time::TimeD();
    Color to(1, 1, 1, alpha);
    _alphaFade = {_alphaFade.At(u, s), to, ignoreTimeScale ? u : s, duration, ignoreTimeScale};
}

bool Graphic::IsRaycastLocationValid(Vector2 local) const {
    RectTransform* rt = GetRectTransform();
    return rt && rt->GetRect().Contains(local);
}

void Graphic::Reflect(ClassBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}
