#pragma once
#include <functional>

#include "interaction/SafeAreaPanel.h"

// A panel kept inside the safe area up and down (SafeHeightArea) or across (SafeWidthArea);
// both tell a listener the bottom margin (the safe area's y) on every refresh.
class SafeHeightArea : public SafeAreaPanel {
public:
    float _bottomMargin = 0;
    std::function<void(float)> OnBottomMarginChanged;

    static void Reflect(ClassBuilder<SafeHeightArea>& t) { t.Base<SafeAreaPanel>(); }

protected:
    void Apply(Rect r) override {
        _bottomMargin = r.y;
        SetAnchorsFrom(r, Horizontal(), !Horizontal());
        LogApplied(r);
    }
    void AfterRefresh() override {
        if (OnBottomMarginChanged) OnBottomMarginChanged(_bottomMargin);
    }
    virtual bool Horizontal() const { return false; }
};

class SafeWidthArea : public SafeHeightArea {
public:
    static void Reflect(ClassBuilder<SafeWidthArea>& t) { t.Base<SafeHeightArea>(); }

protected:
    bool Horizontal() const override { return true; }
};
