/*
 * Arranges children in a grid of equal cells and reports how much room that grid needs. The two
 * CalculateLayoutInput methods turn the child count and the constraint into columns and rows, then
 * into sizes. Without a fixed count the rows depend on the rectangle's current width, so the width
 * has to be settled before the vertical calculation. SetCellsAlongAxis follows the same order:
 * axis 0 only sizes the cells, and axis 1 places them along both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

size_t GridLayoutGroup::SettingsSignature() const {
    size_t h = HashMix(static_cast<size_t>(startCorner), static_cast<size_t>(startAxis));
    h = HashMix(h, static_cast<size_t>(constraint));
    h = HashMix(h, static_cast<size_t>(constraintCount));
    for (float f : {cellSize.x, cellSize.y, spacing.x, spacing.y}) h = HashFloat(h, f);
    return h;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int minColumns = 0, preferredColumns = 0;
    int n = Count();
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, with a small allowance so float error cannot add a column: 7 children in 3
        // rows need 3 columns, 6 need 2.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(n) / ConstraintCount() - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children give 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = padding.Horizontal();
    // Columns have one gap fewer than their number, so one spacing comes off: 3 columns of 100
    // with gaps of 10 take 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = Count();
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / ConstraintCount() - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = ConstraintCount();
    } else {
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0;
        // Adding one spacing makes up for the last cell having no gap after it: 340 free with
        // cells of 100 and gaps of 10 gives 350 / 110, so 3 columns.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / cellCountX));
    }
    float space = padding.Vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = Count();
    if (axis == 0) {
        // Widths first; positions once both sizes are known.
        for (RectTransform* child : rectChildren_) {
            SetChildAlongAxisWithSize(child, 0, 0, cellSize.x);
            SetChildAlongAxisWithSize(child, 1, 0, cellSize.y);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    // With no children the clamps below would get an upper bound under their lower one, which
    // std::clamp does not allow.
    if (!rt || n == 0) return;
    float width = rt->rect().width, height = rt->rect().height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = ConstraintCount();
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = ConstraintCount();
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float available, float cell, float gap) {
            // Cells that take up no room would divide by zero here; the count is left unlimited
            // and the clamps below cut it to what the children need.
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(width - padding.Horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(height - padding.Vertical(), cellSize.y, spacing.y);
    }
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the columns in use, so alignment moves the visible block: 2 children where 4
        // columns fit make a block 2 wide.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis)));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per row, child 5 lands in column 2 of row 1.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the columns in use: of 3, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxisWithSize(child, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxisWithSize(child, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace Engine
