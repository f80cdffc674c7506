#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

// Children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Reflect(ClassBuilder<VerticalLayoutGroup>& t);

protected:
    bool IsVertical() const override { return true; }
};
