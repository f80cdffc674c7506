#pragma once
#include "interaction/SafeAreaPanel.h"

// Grows a panel by one inset of the safe area, so that a bar reaches under a notch or a home
// indicator while its content stays clear. The inset is converted to canvas units with the
// canvas scaler's own rule. Top grows by the bottom inset and Bottom by the top one (the
// content picks the type by which edge the panel's extra height goes to).
class DirectionalSafeArea : public SafeAreaPanel {
public:
    enum class Type { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    Type type = Type::Top;
    float _offset = 1;
    Vector2 _orginalPanelSize{0, 0};

    void Awake() override;

    static void Reflect(ClassBuilder<DirectionalSafeArea>& t);

protected:
    void Apply(Rect r) override;
};
