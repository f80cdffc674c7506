#pragma once
#include <vector>

#include "platform/core/Component.h"

class Toggle;
template <class T>
class ClassBuilder;

// At most one of its toggles is on; unless allowSwitchOff is set, exactly one is.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    void Start() override;
    void OnEnable() override;

    static void Reflect(ClassBuilder<ToggleGroup>& t);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    // Without allowSwitchOff, one toggle must be on.
    void EnsureValidState();

    std::vector<Ref<Toggle>> _toggles;
};
