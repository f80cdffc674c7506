/*
 * Keeps the enabled toggles in registration order and switches the others off when one goes on.
 * Toggles call in through Register, Unregister and NotifyToggleOn, and the group answers through
 * Toggle::Set, which may call back into it.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/core/ClassDB.h"
#include "platform/ui/Toggle.h"

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : _toggles)
        if (r.Get() == t) return;
    _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& r) { return r && r->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (r && r->IsOn()) out.push_back(r.Get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // Works on a copy, since Set may raise events whose handlers register or unregister toggles
    // and would upset the loop.
    auto toggles = _toggles;
    for (auto& r : toggles)
        if (r && r.Get() != t && r->IsOn()) r->Set(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without this, Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    auto toggles = _toggles;
    for (auto& r : toggles)
        if (r) r->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
    auto on = ActiveToggles();
    // The first one on in registration order stays: with three on, indices 1 and 2 go off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::Start() {
    EnsureValidState();
}
void ToggleGroup::OnEnable() {
    if (HasStarted()) EnsureValidState();
}

void ToggleGroup::Reflect(ClassBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}
