#include "platform/ui/UIImage.h"

#include "platform/core/ClassDB.h"
#include "platform/ui/RectTransform.h"

Vector2 UIImage::NativeSize() const {
    return {0, 0};
}

void UIImage::SetNativeSize() {
    Vector2 n = NativeSize();
    RectTransform* rt = GetRectTransform();
    if (!rt || n.x <= 0 || n.y <= 0) return;
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(n);
}

Rect UIImage::DrawingRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    Vector2 n = NativeSize();
    if (!preserveAspect || n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = n.x / n.y, rectAspect = r.width / r.height;
    Vector2 pivot = rt->Pivot();
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

float UIImage::PreferredSize(int axis) const {
    Vector2 n = NativeSize();
    return n.x > 0 ? n[axis] : -1;
}

void UIImage::Reflect(ClassBuilder<UIImage>& t) {
    t.Base<Graphic>()
        .Field("type", &UIImage::type)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillClockwise", &UIImage::fillClockwise)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Field("fillCenter", &UIImage::fillCenter)
        .Property("fillAmount", &UIImage::SetFillAmount)
        .Method("SetFillAmount", &UIImage::SetFillAmount)
        .Method("SetNativeSize", &UIImage::SetNativeSize);
}
REGISTER_COMPONENT_AS(UIImage, "Image")
