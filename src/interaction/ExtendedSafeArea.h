#pragma once
#include "interaction/SafeAreaPanel.h"
#include "platform/core/FieldCodec.h"

// Keeps a UI panel inside the safe area: whole, or only across (Width) or only up and down
// (Height), the other anchors staying as laid out.
class ExtendedSafeArea : public SafeAreaPanel {
public:
    enum class SafeAreaType { FullScreen = 0, Width = 1, Height = 2 };
    SafeAreaType safeAreaType = SafeAreaType::FullScreen;

    void Awake() override;

    static void Reflect(ClassBuilder<ExtendedSafeArea>& t);

protected:
    void Apply(Rect r) override;
};
