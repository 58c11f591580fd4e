#pragma once
// Places children in a grid of equal cells, filling rows (or columns) from a start corner.
// The number of columns comes from the constraint: fixed, derived from a fixed row count, or
// as many as fit the width.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // read as at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    size_t SettingsSignature() const override;

private:
    void SetCellsAlongAxis(int axis);
    int Count() const { return static_cast<int>(rectChildren_.size()); }
    int ConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace Engine
