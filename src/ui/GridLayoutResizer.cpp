/*
 * Shares the rectangle's width among the grid's columns and derives the cell height from it.
 * Enabling, a resize and a changed ratio all lead to ResizeCells, which marks the layout for
 * rebuilding once the new size is set.
 */
#include "ui/GridLayoutResizer.h"

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "ui/SetPropertyUtility.h"

void GridLayoutResizer::SetCellAspectRatio(float ratio) {
    if (SetPropertyUtility::SetStruct(m_CellAspectRatio, ratio)) ResizeCells();
}

engine::GridLayoutGroup* GridLayoutResizer::Grid() {
    if (!m_Grid) m_Grid = GetComponent<engine::GridLayoutGroup>();
    return m_Grid.Get();
}

void GridLayoutResizer::OnEnable() {
    UIBehaviour::OnEnable();
    ResizeCells();
}

void GridLayoutResizer::ResizeCells() {
    engine::GridLayoutGroup* grid = Grid();
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (grid == nullptr || rect == nullptr) return;
    const int columns = grid->constraintCount;
    // There is one gap fewer than columns: width 340, padding 10 + 10, spacing 10 and 3 columns
    // leave 300, so cells are 100 wide and, at ratio 1.5, 150 high.
    const float room = rect->Size().x - static_cast<float>(grid->padding.left + grid->padding.right) -
                       grid->spacing.x * static_cast<float>(columns - 1);
    const float width = columns > 0 ? room / static_cast<float>(columns) : 0;
    const float height = width * m_CellAspectRatio;
    // Negating the test also turns away NaN, which fails every comparison.
    if (!(width > 0 && height > 0)) {
        engine::Log::Error("{}: {} columns at aspect {} leave cells of {} x {}; the cells stay {} x {}",
                           GetSceneObject().Name(), columns, m_CellAspectRatio, width, height,
                           grid->cellSize.x, grid->cellSize.y);
        return;
    }
    grid->cellSize = {width, height};
    engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}
