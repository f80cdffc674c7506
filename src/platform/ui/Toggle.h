#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

class ToggleGroup;

// An on/off control. onValueChanged is raised only when the value really changes: setting the
// value it already has, or a group refusing to let its last toggle go off, raises nothing.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark, shown while on
    Event<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Toggle>& t);

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    void SetGroupRef(Ref<ToggleGroup> group) { _group = group; }

    bool _isOn = true;
    Ref<ToggleGroup> _group;
};
