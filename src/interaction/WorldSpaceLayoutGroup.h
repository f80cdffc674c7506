#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Lays its children out in a row (horizontal) or a column (vertical), `_itemSize` apart and
// centred on the group, whenever the number of children changes.
class WorldSpaceLayoutGroup : public Component {
public:
    float _itemSize = 1;
    int _childCount = -1;

    void Update() override;
    void AlignItems();
    // The offset of child k of n from the group's centre.
    static float Offset(float itemSize, int k, int n) { return itemSize * k - itemSize * (n - 1) * 0.5f; }

    static void Reflect(ClassBuilder<WorldSpaceLayoutGroup>& t);

protected:
    virtual bool Horizontal() const = 0;
};

class WorldSpaceHorizontalLayoutGroup : public WorldSpaceLayoutGroup {
public:
    static void Reflect(ClassBuilder<WorldSpaceHorizontalLayoutGroup>& t) { t.Base<WorldSpaceLayoutGroup>(); }

protected:
    bool Horizontal() const override { return true; }
};

class WorldSpaceVerticalLayoutGroup : public WorldSpaceLayoutGroup {
public:
    static void Reflect(ClassBuilder<WorldSpaceVerticalLayoutGroup>& t) { t.Base<WorldSpaceLayoutGroup>(); }

protected:
    bool Horizontal() const override { return false; }
};
