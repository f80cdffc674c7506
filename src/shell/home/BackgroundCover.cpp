/*
 * Derives a covering size from the sprite's texture rectangle and the parent's size, and writes to
 * the rectangle only where a value differs.
 */
#include "shell/home/BackgroundCover.h"

#include <algorithm>

#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

// Every frame: the picture can change (ChangableBG) and so can the screen.
void BackgroundCover::LateUpdate() {
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    auto* image = GetComponent<UIImage>();
    auto* parent = rect ? dynamic_cast<RectTransform*>(rect->Parent()) : nullptr;
    if (!rect || !image || !image->sprite || !parent) return;
    const Rect tex = image->sprite->TextureRect();
    const Vector2 room = parent->Size();
    if (tex.width <= 0 || tex.height <= 0 || room.x <= 0 || room.y <= 0) return;
    // The larger ratio leaves no gap. A 1000 by 500 sprite in an 800 by 600 parent gives max(0.8,
    // 1.2) = 1.2, so 1200 by 600, with 200 cut off at each side.
    const float scale = std::max(room.x / tex.width, room.y / tex.height);
    const Vector2 size{tex.width * scale, tex.height * scale};
    // The size delta equals the size only while both anchors meet in one point, so they are set
    // first.
    if (rect->AnchorMin() != Vector2{0.5f, 0.5f} || rect->AnchorMax() != Vector2{0.5f, 0.5f}) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    }
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
}
