#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/UILayout.h"

template <class T>
class ClassBuilder;

enum class FitMode { Unconstrained, MinSize, PreferredSize };
ENUM_NAMES(FitMode, {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize},
           {"PreferredSize", FitMode::PreferredSize})

// Sizes its own rectangle to what its content asks for (a scroll view's content growing with
// its layout group, a label growing with its text).
class ContentSizeFitter : public Component, public ILayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout() override;
    int ControllerOrder() const override { return 0; }

    void OnEnable() override { UILayout::Register(this); }
    void OnDisable() override { UILayout::Unregister(this); }

    static void Reflect(ClassBuilder<ContentSizeFitter>& t);
};
