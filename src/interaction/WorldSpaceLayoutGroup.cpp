/*
 * Compares the child count with the last one laid out in each Update and repositions the children
 * when the two differ.
 */
#include "interaction/WorldSpaceLayoutGroup.h"

#include "platform/core/Transform.h"

void WorldSpaceLayoutGroup::Reflect(ClassBuilder<WorldSpaceLayoutGroup>& t) {
    t.Field("_itemSize", &WorldSpaceLayoutGroup::_itemSize)
        .Method("AlignItems", &WorldSpaceLayoutGroup::AlignItems);
}

void WorldSpaceLayoutGroup::Update() {
    if (GetTransform()->ChildCount() != _childCount) AlignItems();
}

void WorldSpaceLayoutGroup::AlignItems() {
    Transform* t = GetTransform();
    const int n = t->ChildCount();
    _childCount = n;
    for (int k = 0; k < n; ++k) {
        // With _itemSize 2 and three children, the offsets are -2, 0 and 2.
        float v = Offset(_itemSize, k, n);
        t->GetChild(k)->SetLocalPosition(Horizontal() ? Vector3(v, 0, 0) : Vector3(0, v, 0));
    }
}
