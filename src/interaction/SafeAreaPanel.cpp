/*
 * Turns the device's safe area in pixels into anchors, which are fractions of the screen. Awake
 * finds the rectangle and refreshes at once, and Update then polls for changes. A change reaches
 * the subclass through Apply, which can call SetAnchorsFrom and LogApplied; AfterRefresh follows
 * on each pass that has a panel.
 */
#include "interaction/SafeAreaPanel.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/RectTransform.h"

Rect SafeAreaPanel::CurrentSafeArea() {
    DeviceInfo::SafeArea a = DeviceInfo::GetSafeArea(Screen::Width(), Screen::Height());
    return Rect{static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.width),
                static_cast<float>(a.height)};
}

void SafeAreaPanel::Awake() {
    // The cast gives null when the transform is not a RectTransform, and Refresh then returns
    // false without doing anything.
    _panel = dynamic_cast<RectTransform*>(GetTransform());
    Refresh();
}

void SafeAreaPanel::Update() {
    Refresh();
}

bool SafeAreaPanel::Refresh() {
    if (!_panel) return false;
    Rect r = CurrentSafeArea();
    // The stored area starts as all zeros, so the first area that is not all zeros counts as a
    // change.
    bool changed = r != _lastSafeArea;
    if (changed) {
        _lastSafeArea = r;
        Apply(r);
    }
    AfterRefresh();
    return changed;
}

void SafeAreaPanel::LogApplied(Rect r) const {
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    LogSink::Info("New safe area applied to " + Owner()->Name() + ": x=" + n(r.x) + ", y=" + n(r.y) +
                  ", w=" + n(r.width) + ", h=" + n(r.height) + " on full extents w=" +
                  std::to_string(Screen::Width()) + ", h=" + std::to_string(Screen::Height()));
}

void SafeAreaPanel::SetAnchorsFrom(Rect r, bool horizontal, bool vertical) {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Starts from the current anchors so that the axis not asked for keeps its values.
    Vector2 lo = _panel->AnchorMin(), hi = _panel->AnchorMax();
    if (horizontal) lo.x = r.x / w, hi.x = (r.x + r.width) / w;
    // On a screen 2000 pixels high, an area with y 100 and height 1800 gives anchors 0.05 and
    // 0.95.
    if (vertical) lo.y = r.y / h, hi.y = (r.y + r.height) / h;
    _panel->SetAnchorMin(lo);
    _panel->SetAnchorMax(hi);
}
