/*
 * Tracks whether a control is pressed, hovered or disabled and fades its graphic to the matching
 * tint. Pointer events and the interactable switch only change flags; CurrentState derives the
 * state from them on demand, and ShowState turns it into a colour. Since canvas groups are asked
 * each time and no state is stored, RefreshState has to be called when a group changes for the
 * tint to follow.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

// Members absent from the object keep the value `out` already had. A bad or unknown member makes
// the result false, but reading goes on, so one load reports all the errors.
bool FieldCodec<ColorBlock>::Read(const Json& j, ColorBlock& out, LoadContext& ctx) {
    if (!j.IsObject()) return ctx.Error(j, "expected an object of state colours"), false;
    bool ok = true;
    for (auto& [key, v] : j.Members()) {
        if (key == "normalColor")
            ok &= FieldCodec<Color>::Read(v, out.normalColor, ctx);
        else if (key == "highlightedColor")
            ok &= FieldCodec<Color>::Read(v, out.highlightedColor, ctx);
        else if (key == "pressedColor")
            ok &= FieldCodec<Color>::Read(v, out.pressedColor, ctx);
        else if (key == "disabledColor")
            ok &= FieldCodec<Color>::Read(v, out.disabledColor, ctx);
        else if (key == "colorMultiplier")
            ok &= FieldCodec<float>::Read(v, out.colorMultiplier, ctx);
        else if (key == "fadeDuration")
            ok &= FieldCodec<float>::Read(v, out.fadeDuration, ctx);
        else
            ok = false, ctx.Error(v, "unknown colour block member \"" + key + "\"");
    }
    return ok;
}

void Selectable::Awake() {
    // ShowState does nothing without a graphic, so the fallback is filled in here.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Instant, so the control appears in its right tint instead of fading from an earlier one.
    ShowState(true);
}

void Selectable::OnDisable() {
    // Without this, a control disabled in the middle of a press would come back looking pressed.
    _pointerDown = _pointerInside = false;
    ShowState(true);
}

void Selectable::SetInteractable(bool v) {
    if (_interactable == v) return;
    _interactable = v;
    // Only the press is forgotten. The pointer may still be over the control, which then shows
    // Highlighted as soon as it is interactable again.
    if (!v) _pointerDown = false;
    ShowState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(Owner());
}

Selectable::SelectionState Selectable::CurrentState() const {
    // The order sets the priority: Disabled hides any pointer state. A press shows only while the
    // pointer is inside, so sliding off gives Normal and sliding back gives Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    ShowState(false);
}

void Selectable::ShowState(bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    float m = colors.colorMultiplier;
    // Each channel is capped at 1 after multiplying: with a multiplier of 1.5, 0.78 becomes 1.17
    // and is cut to 1, while an alpha of 0.5 becomes 0.75.
    Color tint(std::min(1.f, c.r * m), std::min(1.f, c.g * m), std::min(1.f, c.b * m),
               std::min(1.f, c.a * m));
    targetGraphic->CrossFadeColor(tint, instant ? 0 : colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press that starts while disabled is not remembered, so enabling the control under a held
    // pointer does not show it pressed.
    if (!IsInteractable()) return;
    _pointerDown = true;
    ShowState(false);
}
// No interactable check here: the release must clear the flag even if the control was disabled
// during the press.
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ShowState(false);
}
// Recorded even while disabled, so the state is right once interaction is allowed again.
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ShowState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ShowState(false);
}

void Selectable::Reflect(ClassBuilder<Selectable>& t) {
    // Goes through the setter rather than the field, so a changed value also drops the press and
    // updates the tint.
    t.Property("interactable", &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable);
}
