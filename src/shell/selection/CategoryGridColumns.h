#pragma once
#include "platform/core/ClassDB.h"
#include "platform/core/Component.h"

// Fits the selection grid's columns to the width of its viewport: as many columns of about
// `targetCell` as the width holds (two on a phone, three on a tablet), the cells square and
// never larger than `maxCell`, so that every tile stays whole and round on any screen shape.
// Sits beside the grid's GridLayoutGroup.
class CategoryGridColumns : public Component {
public:
    float targetCell = 250;
    float maxCell = 282;
    int minColumns = 2;
    int maxColumns = 4;

    // The columns for a viewport `width` wide with `spacing` between the cells.
    int ColumnsFor(float width, float spacing) const;

    void Start() override;
    void LateUpdate() override;

    static void Reflect(ClassBuilder<CategoryGridColumns>& t);

private:
    void Fit();
    float _fittedWidth = -1;
};
