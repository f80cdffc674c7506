#pragma once
#include "platform/ui/LayoutGroup.h"

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ENUM_NAMES(GridCorner, {"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
           {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight})
enum class GridAxis { Horizontal, Vertical };
ENUM_NAMES(GridAxis, {"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical})
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENUM_NAMES(GridConstraint, {"Flexible", GridConstraint::Flexible},
           {"FixedColumnCount", GridConstraint::FixedColumnCount},
           {"FixedRowCount", GridConstraint::FixedRowCount})

// Children in cells of cellSize, filled from startCorner along startAxis. Flexible fits as many
// columns (rows) as the rectangle's width (height) holds; the fixed constraints fix one count.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    LayoutSizes Sizes(int axis) const override;
    void SetLayout() override;
    // Columns and rows the current children fill.
    int ColumnCount() const;
    int RowCount() const;

    static void Reflect(ClassBuilder<GridLayoutGroup>& t);

private:
    void CellCounts(int& x, int& y) const;
};
