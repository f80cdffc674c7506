#pragma once
#include <string>

#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

// What the safe-area panels share: the own UI rectangle, taken when created, and a refresh every
// frame that applies the device's safe area (pixels, origin bottom-left) only when it differs
// from the one applied last.
class SafeAreaPanel : public Component {
public:
    Ref<RectTransform> _panel;
    Rect _lastSafeArea{0, 0, 0, 0};

    void Awake() override;
    void Update() override;
    // Applies the current safe area if it changed; returns whether it did.
    bool Refresh();

    // The device's safe area for the current screen.
    static Rect CurrentSafeArea();

    static void Reflect(ClassBuilder<SafeAreaPanel>&) {}

protected:
    virtual void Apply(Rect safeArea) = 0;
    // Runs on every refresh, changed or not.
    virtual void AfterRefresh() {}
    // "New safe area applied to ..." with the area and the screen.
    void LogApplied(Rect r) const;
    // Sets the x (horizontal) or y parts of the anchors from the area.
    void SetAnchorsFrom(Rect r, bool horizontal, bool vertical);
    bool _missingPanelLogged = false;
};
