#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

class Graphic;
template <class T>
class ClassBuilder;

enum class Transition { None, ColorTint };
ENUM_NAMES(Transition, {"None", Transition::None}, {"ColorTint", Transition::ColorTint})

// The tints of a control's states, multiplied with its graphic's own colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};
// { "normalColor": "#FFFFFF", "pressedColor": ..., "fadeDuration": 0.1, ... }
template <>
struct FieldCodec<ColorBlock> {
    static bool Read(const Json& j, ColorBlock& out, LoadContext& ctx);
};

// A control a child can press: it is interactable only while its own switch and every canvas
// group above it allow it, and it shows its state by tinting its target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the graphic on this object when not set

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    // Shows the current state again (after a canvas group above changed).
    void RefreshState();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Selectable>& t);

private:
    void ShowState(bool instant);

    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
};
