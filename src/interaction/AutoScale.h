#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class BoxCollider2D;

// Sizes an object to a share of what the main camera shows (fit to width, to height, or a blend),
// then anchors it when it also has an AnchorToSide, so the anchor sees the final size.
class AutoScale : public Component {
public:
    Vector2 _size{1, 1};
    bool _getSizeFromBoxCollider = false;
    Ref<BoxCollider2D> _boxCollider;
    float _matchWidthOrHeight = 0;
    float _scalePercent = 1;
    float _minScale = 0.25f;
    float _maxScale = 1;
    float _scaleValue = 1;

    void Start() override;
    float GetScaleValue() const { return _scaleValue; }

    // The scale for a visible area of w x h units; a zero size gives the smallest scale.
    static float ScaleFor(Vector2 size, float w, float h, float match, float percent, float minScale,
                          float maxScale);

    static void Reflect(ClassBuilder<AutoScale>& t);

private:
    Routine ScaleAndAnchor();
    void Apply();
};
