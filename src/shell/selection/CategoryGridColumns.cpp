/*
 * Sets a grid's column count and square cell size from the width of its own rectangle. Start and
 * LateUpdate both call Fit, which acts only on a new width.
 */
#include "shell/selection/CategoryGridColumns.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

void CategoryGridColumns::Reflect(ClassBuilder<CategoryGridColumns>& t) {
    t.Field("targetCell", &CategoryGridColumns::targetCell)
        .Field("maxCell", &CategoryGridColumns::maxCell)
        .Field("minColumns", &CategoryGridColumns::minColumns)
        .Field("maxColumns", &CategoryGridColumns::maxColumns);
}

int CategoryGridColumns::ColumnsFor(float width, float spacing) const {
    // A row of n cells has n - 1 gaps, so one extra spacing is added to the width: 560 wide with
    // spacing 20 gives 580 / 270, rounded down to 2 columns.
    int fits = targetCell > 0 ? static_cast<int>(std::floor((width + spacing) / (targetCell + spacing))) : 0;
    return std::clamp(fits, std::max(minColumns, 1), std::max(maxColumns, minColumns));
}

void CategoryGridColumns::Start() {
    Fit();
}

// The screen can change size at any frame (a window resized), so the fit follows it.
void CategoryGridColumns::LateUpdate() {
    Fit();
}

void CategoryGridColumns::Fit() {
    auto* grid = GetComponent<GridLayoutGroup>();
    auto* rect = dynamic_cast<RectTransform*>(GetTransform());
    if (!grid || !rect) return;
    const float width = rect->Size().x - static_cast<float>(grid->padding.Horizontal());
    // The stored width starts at -1, so the first positive width gets through; after that an
    // unchanged width does not dirty the layout every frame.
    if (width <= 0 || width == _fittedWidth) return;
    _fittedWidth = width;
    const int columns = ColumnsFor(width, grid->spacing.x);
    const float cell = std::min(
        maxCell, (width - grid->spacing.x * static_cast<float>(columns - 1)) / static_cast<float>(columns));
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = columns;
    // Rounded down so that cells and gaps together do not exceed the width.
    grid->cellSize = {std::floor(cell), std::floor(cell)};
    UILayout::SetDirty();
}
