/*
 * Places children in equal cells, row by row. ColumnCount settles the grid's shape, and both the
 * reported height and the placement follow from it. With the flexible constraint it reads the
 * group's current width, so the width must be settled before the height is asked for. The reported
 * widths depend on the constraint and the number of children instead.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds up for counts of 0 or more: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDivide(int count, int by) {
    return (count + by - 1) / by;
}

}  // namespace

int GridLayoutGroup::ColumnCount() const {
    const int count = static_cast<int>(CountChildren());
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = FixedCount();
            break;
        case GridConstraint::FixedRowCount:
            columns = CeilDivide(count, FixedCount());
            break;
        case GridConstraint::Flexible: {
            // A little slack so that a width meant to fit n cells exactly is not lost to rounding.
            const float room =
                OwnSize(RectAxis::Horizontal) - PaddingTotal(RectAxis::Horizontal) + spacing.x + 0.001f;
            // n cells have only n - 1 gaps, which is why room includes one extra spacing: 320
            // units without padding, with cells of 100 and spacing 10, give 330.001 / 110, so 3
            // columns.
            columns = static_cast<int>(std::floor(room / (cellSize.x + spacing.x)));
            break;
        }
    }
    // An empty group still reports one column, because callers divide by the result.
    return std::clamp(columns, 1, std::max(count, 1));
}

LayoutSizes GridLayoutGroup::LayoutSizesAlong(RectAxis axis) const {
    const int count = static_cast<int>(CountChildren());
    if (axis == RectAxis::Vertical) {
        const float height = BlockSize(axis, CeilDivide(count, ColumnCount()), true);
        return {height, height, 0};
    }
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = FixedCount();
    } else if (constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDivide(count, FixedCount());
    } else {
        // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at
        // 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    return {BlockSize(axis, minColumns, true), BlockSize(axis, preferredColumns, true), 0};
}

void GridLayoutGroup::SetLayoutAlong(RectAxis axis) {
    const int count = static_cast<int>(CountChildren());
    const int columns = ColumnCount();
    const bool horizontal = axis == RectAxis::Horizontal;
    // ColumnCount is already capped by the children, so the min matters only for an empty group,
    // where it gives 0 cells.
    const int cells = horizontal ? std::min(columns, count) : CeilDivide(count, columns);
    const float start = StartOffset(axis, BlockSize(axis, cells, false));
    const int i = Index(axis);
    ForEachChild([&](RectTransform& child, size_t index) {
        const int at = static_cast<int>(index);
        // With 3 columns, index 5 lands in column 2 of row 1, both counted from 0.
        const int cell = horizontal ? at % columns : at / columns;
        SetChildAlongAxis(child, axis, start + (cellSize[i] + spacing[i]) * static_cast<float>(cell),
                          cellSize[i]);
    });
}

float GridLayoutGroup::BlockSize(RectAxis axis, int cells, bool withPadding) const {
    const int i = Index(axis);
    const float block =
        cells > 0 ? cellSize[i] * static_cast<float>(cells) + spacing[i] * static_cast<float>(cells - 1) : 0;
    return withPadding ? block + PaddingTotal(axis) : block;
}

}  // namespace engine
