#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UIBehaviour.h"

/// Sizes the cells of the grid layout group on the same object so that its fixed number of columns exactly
/// fills the width of its rectangle, at `CellAspectRatio` (cell height over cell width). It re-sizes when
/// enabled, when the rectangle changes size and when the ratio changes.
class GridLayoutResizer : public engine::UIBehaviour {
  public:
    float CellAspectRatio() const { return m_CellAspectRatio; }
    /// Re-sizes the cells at once when the value differs.
    void SetCellAspectRatio(float ratio);
    /// The grid layout group on this object, looked up on first use; null when there is none.
    engine::GridLayoutGroup* Grid();

    static void Reflect(engine::TypeBuilder<GridLayoutResizer>& type) {
        type.Field("m_CellAspectRatio", &GridLayoutResizer::m_CellAspectRatio);
    }

  protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { ResizeCells(); }

  private:
    /// Keeps the cells and logs why when the width, the columns or the ratio give no positive cell size.
    void ResizeCells();

    float m_CellAspectRatio = 1;
    engine::Ref<engine::GridLayoutGroup> m_Grid;
};
