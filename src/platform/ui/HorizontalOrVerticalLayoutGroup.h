#pragma once

#include "platform/ui/LayoutGroup.h"

namespace engine {

/// Children in one row or one column, in sibling order. Along the row (or column) each child gets its
/// preferred size, shrunk toward its minimum when room is short and grown by its flexible share when room is
/// left over.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    /// Gap between neighbours, in canvas units.
    float spacing = 0;
    /// On, the group sets the children's sizes; off, it only moves them and reads their sizeDelta.
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// On, children take a flexible share of at least 1 (they fill the group).
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    LayoutSizes LayoutSizesAlong(RectAxis axis) const override;
    void SetLayoutAlong(RectAxis axis) override;

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
        type.Base<LayoutGroup>()
            .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
            .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
            .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
            .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
            .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool IsMainAxis(RectAxis axis) const { return (axis == RectAxis::Vertical) == vertical_; }
    bool ControlsSize(RectAxis axis) const;
    LayoutSizes ChildSizes(const RectTransform& child, RectAxis axis) const;
    void PlaceAcross(RectAxis axis);
    void PlaceAlong(RectAxis axis);
    /// Puts a child in a cell: sized to it when the group controls sizes, else aligned inside it.
    void PlaceInCell(RectTransform& child, RectAxis axis, float position, float cellSize) const;

    bool vertical_;
};

/// Children side by side, left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& type) {
        type.Base<HorizontalOrVerticalLayoutGroup>();
    }
};

/// Children stacked top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& type) {
        type.Base<HorizontalOrVerticalLayoutGroup>();
    }
};

}  // namespace engine
