#include "phone/DesignSizeFitter.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void DesignSizeFitter::Reflect(ClassBuilder<DesignSizeFitter>& t) {
    t.Field("designSize", &DesignSizeFitter::designSize);
}

void DesignSizeFitter::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    auto* parent = rect ? dynamic_cast<RectTransform*>(rect->Parent()) : nullptr;
    if (!parent) return;
    Vector2 p = parent->Size();
    if (p.x <= 0 || p.y <= 0 || designSize.x <= 0 || designSize.y <= 0 || p == _fittedParent) return;
    _fittedParent = p;
    _scale = std::min({1.f, p.x / designSize.x, p.y / designSize.y});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(p * (1 / _scale) - p);
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale({_scale, _scale, 1});
}
