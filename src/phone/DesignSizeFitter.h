#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Fills its parent's rectangle, laid out at no less than `designSize`: where the parent is
// smaller (a tablet's short phone screen), the children keep their sizes in a larger rectangle
// that is scaled down as a whole to fit. Keys stay where the layout put them, only smaller.
class DesignSizeFitter : public Component {
public:
    Vector2 designSize{620, 950};

    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // The scale it applied (1 when the parent is large enough).
    float Scale() const { return _scale; }

    static void Reflect(ClassBuilder<DesignSizeFitter>& t);

private:
    void Fit();
    Vector2 _fittedParent{-1, -1};
    float _scale = 1;
};
