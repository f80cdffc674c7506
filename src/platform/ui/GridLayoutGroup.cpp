/*
 * Arranges children in cells of one fixed size. Sizes reports the space wanted per axis,
 * CellCounts works out how many columns and rows there is room for, and SetLayout cuts those down
 * to what the children fill and places them.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/ClassDB.h"
#include "platform/ui/RectTransform.h"

namespace {
// Division rounded up: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}
// How many cells of `cell` with `space` between fit into `length`.
int Fits(float length, float cell, float space) {
    if (cell + space <= 0) return INT_MAX;
    // The last cell needs no gap after it, hence the added space: 320 with cells of 100 and gaps
    // of 10 gives 330 / 110 = 3. The small extra absorbs rounding error. At least one cell is
    // counted, even if it is too wide.
    return std::max(1, static_cast<int>(std::floor((length + space + 0.001f) / (cell + space))));
}
}  // namespace

LayoutSizes GridLayoutGroup::Sizes(int axis) const {
    int n = static_cast<int>(RectChildren().size());
    int count = std::max(1, constraintCount);
    LayoutSizes s;
    if (axis == 0) {
        // Without a constraint, one column is the minimum and a roughly square grid is preferred:
        // 10 children ask for 4 columns.
        int minCols = 1,
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        if (constraint == GridConstraint::FixedColumnCount)
            minCols = prefCols = count;
        else if (constraint == GridConstraint::FixedRowCount)
            minCols = prefCols = std::max(1, CeilDiv(n, count));
        // Each cell is counted with a gap, and the one gap too many is taken off.
        s.min = padding.Horizontal() + (cellSize.x + spacing.x) * minCols - spacing.x;
        s.preferred = padding.Horizontal() + (cellSize.x + spacing.x) * prefCols - spacing.x;
    } else {
        int rows;
        if (constraint == GridConstraint::FixedColumnCount)
            rows = CeilDiv(n, count);
        else if (constraint == GridConstraint::FixedRowCount)
            rows = count;
        else {
            // The row count depends on the width the rectangle has now, so the width must be
            // settled before the height is asked for.
            RectTransform* rt = GetRectTransform();
            float width = rt ? rt->Size().x : 0;
            rows = CeilDiv(n, Fits(width - padding.Horizontal(), cellSize.x, spacing.x));
        }
        rows = std::max(rows, 1);
        s.min = s.preferred = padding.Vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    }
    return s;
}

// Gives the room, not the use: without a constraint the counts come from the rectangle alone and
// may exceed the number of children.
void GridLayoutGroup::CellCounts(int& x, int& y) const {
    RectTransform* rt = GetRectTransform();
    Vector2 size = rt ? rt->Size() : Vector2(0, 0);
    int n = static_cast<int>(RectChildren().size());
    int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        x = count;
        y = std::max(1, CeilDiv(n, x));
    } else if (constraint == GridConstraint::FixedRowCount) {
        y = count;
        x = std::max(1, CeilDiv(n, y));
    } else {
        x = Fits(size.x - padding.Horizontal(), cellSize.x, spacing.x);
        y = Fits(size.y - padding.Vertical(), cellSize.y, spacing.y);
    }
}

// Columns in use. With 5 children and room for 3 by 4, filling along rows uses 3 columns; filling
// along columns needs 5 / 4 rounded up, so 2.
int GridLayoutGroup::ColumnCount() const {
    int x, y, n = static_cast<int>(RectChildren().size());
    CellCounts(x, y);
    if (startAxis == GridAxis::Horizontal) return std::clamp(x, 1, std::max(1, n));
    return std::clamp(x, 1, std::max(1, CeilDiv(n, y)));
}

int GridLayoutGroup::RowCount() const {
    int x, y, n = static_cast<int>(RectChildren().size());
    CellCounts(x, y);
    if (startAxis == GridAxis::Horizontal) return std::clamp(y, 1, std::max(1, CeilDiv(n, x)));
    return std::clamp(y, 1, std::max(1, n));
}

void GridLayoutGroup::SetLayout() {
    auto children = RectChildren();
    // Also keeps the clamps below valid, as their upper bound must not fall under 1.
    if (children.empty()) return;
    int n = static_cast<int>(children.size());
    int cx, cy;
    CellCounts(cx, cy);
    // Relies on the numbering of the corner values: odd ones start at the last column, those from
    // 2 on at the last row.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, cols, rows;
    if (startAxis == GridAxis::Horizontal) {
        perMain = cx;
        cols = std::clamp(cx, 1, n);
        rows = std::clamp(cy, 1, CeilDiv(n, perMain));
    } else {
        perMain = cy;
        rows = std::clamp(cy, 1, n);
        cols = std::clamp(cx, 1, CeilDiv(n, perMain));
    }
    // Size of the filled block, with one gap fewer than cells on each axis; StartOffset needs it
    // to place the block.
    Vector2 required(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == GridAxis::Horizontal)
            px = i % perMain, py = i / perMain;
        else
            px = i / perMain, py = i % perMain;
        // Mirrors the column within those in use. With 3 per row, child 3 falls in column 0 of row
        // 1 and moves to column 2.
        if (cornerX == 1) px = cols - 1 - px;
        if (cornerY == 1) py = rows - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

void GridLayoutGroup::Reflect(ClassBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Count(1000);
}
