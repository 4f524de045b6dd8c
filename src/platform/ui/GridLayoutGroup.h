#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint {
    /// As many columns as fit the group's width.
    Flexible,
    FixedColumnCount,
    FixedRowCount,
};

}  // namespace engine

template <>
struct engine::EnumReflection<engine::GridConstraint> {
    static constexpr std::array members{
        EnumMember<GridConstraint>{GridConstraint::Flexible, "Flexible"},
        EnumMember<GridConstraint>{GridConstraint::FixedColumnCount, "FixedColumnCount"},
        EnumMember<GridConstraint>{GridConstraint::FixedRowCount, "FixedRowCount"}};
};

namespace engine {

/// Children in cells of one size, filling rows left to right from the top; the block of cells is placed by
/// childAlignment.
class GridLayoutGroup : public LayoutGroup {
  public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns or rows for the fixed constraints (at least 1).
    int constraintCount = 2;

    /// Columns at the group's current width, never more than there are children.
    int ColumnCount() const;

    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;
    void SetLayoutAlong(RectAxis axis) override;

    static void Reflect(TypeBuilder<GridLayoutGroup>& type) {
        type.Base<LayoutGroup>()
            .Field("cellSize", &GridLayoutGroup::cellSize)
            .Field("spacing", &GridLayoutGroup::spacing)
            .Field("constraint", &GridLayoutGroup::constraint)
            .Field("constraintCount", &GridLayoutGroup::constraintCount);
    }

  private:
    int FixedCount() const { return constraintCount > 0 ? constraintCount : 1; }
    /// Padding plus `cells` cells and the gaps between them along the axis.
    float BlockSize(RectAxis axis, int cells, bool withPadding) const;
};

}  // namespace engine
