/*
 * Enlarges a panel by the safe-area inset of one side. Awake stores the canvas scale factor and
 * the laid-out size before the base class's own Awake runs, and Apply builds each new size from
 * those two values.
 */
#include "interaction/DirectionalSafeArea.h"

#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

ENUM_NAMES(DirectionalSafeArea::Type, {"Top", DirectionalSafeArea::Type::Top},
           {"Bottom", DirectionalSafeArea::Type::Bottom}, {"Left", DirectionalSafeArea::Type::Left},
           {"Right", DirectionalSafeArea::Type::Right})

void DirectionalSafeArea::Reflect(ClassBuilder<DirectionalSafeArea>& t) {
    t.Base<SafeAreaPanel>().Field("type", &DirectionalSafeArea::type);
}

void DirectionalSafeArea::Awake() {
    auto* scaler = GetComponentInParent<CanvasScaler>();
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    _offset = scaler ? scaler->ScaleFactorFor(screen) : 1.f;
    // The negated test also catches NaN, so the divisor used in Apply starts out above zero.
    if (!(_offset > 0)) _offset = 1;
    if (auto* rect = dynamic_cast<RectTransform*>(GetTransform())) _orginalPanelSize = rect->SizeDelta();
    SafeAreaPanel::Awake();
}

void DirectionalSafeArea::Apply(Rect r) {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Starts from the stored size, not the current one, so repeated calls do not add up. With r.y
    // = 90 and a factor of 3, Top adds 30 units of height.
    Vector2 size = _orginalPanelSize;
    switch (type) {
        case Type::Top:
            size.y += r.y / _offset;
            break;
        case Type::Bottom:
            size.y += (h - (r.y + r.height)) / _offset;
            break;
        case Type::Left:
            size.x += r.x / _offset;
            break;
        case Type::Right:
            size.x += (w - (r.x + r.width)) / _offset;
            break;
    }
    _panel->SetSizeDelta(size);
}
