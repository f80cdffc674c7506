#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Reflect(ClassBuilder<HorizontalLayoutGroup>& t);

protected:
    bool IsVertical() const override { return false; }
};
