/*
 * Keeps an on/off value, fades the check mark to match and raises the change event. Every change
 * of value goes through Set, which lets an active group overrule it before the result is compared
 * with the old value. Membership in the group follows enabling and disabling, so a disabled toggle
 * neither counts for its group nor is switched by it.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (_group) _group->Register(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (_group) _group->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group.Get() == group) return;
    if (_group) _group->Unregister(this);
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    bool was = _isOn;
    // Stored before the group is asked, so AnyTogglesOn already counts this toggle as off. Turning
    // off the last one therefore puts true back, equals was and ends without an event.
    _isOn = on;
    ToggleGroup* g = _group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group without switch-off keeps its last toggle on.
        if (_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            _isOn = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    if (_isOn == was) return;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(_isOn ? 1.f : 0.f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Reflect(ClassBuilder<Toggle>& t) {
    t.Base<Selectable>()
        .Property("isOn", &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::_group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
