/*
 * Checks the components that fit a rectangle or grid cells to the space they need. The LayoutBox
 * tests run once for a row and once for a column; AddBox builds the box with its group, and
 * Expected works out the size it should take along its axis. The GridLayoutResizer tests use a
 * grid whose numbers give cells of 232.5, then change the aspect or the width. Layout normally
 * happens during a frame, so most tests change something, step one frame and then read sizes. The
 * last test covers ResponsiveBehavior, which applies its state when a property really changes.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "ui/GridLayoutResizer.h"
#include "ui/LayoutBox.h"
#include "ui/ResponsiveBehavior.h"

namespace widgettest {
namespace {

using engine::DrivenTransformProperties;
using engine::RectTransform;

// One axis of the shared tests: how to build the box, which way it runs and which size property it
// must claim.
struct BoxCase {
    const char* name;
    /// Adds the box and the layout group it sits beside.
    std::function<LayoutBox&(engine::SceneObject&)> make;
    /// 0 for a row, 1 for a column.
    int axis;
    DrivenTransformProperties driven;
};

// The four paddings all differ, so using the wrong side or axis gives a wrong total. Forced
// expansion is off to keep the items at the size they ask for.
template <class Box, class Group>
LayoutBox& AddBox(engine::SceneObject& object) {
    auto& group = object.AddComponent<Group>();
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    return object.AddComponent<Box>();
}

class LayoutBoxTest : public WidgetFixture, public ::testing::WithParamInterface<BoxCase> {
  protected:
    /// An item that asks for 50 × 70.
    void AddItem(RectTransform& box) {
        auto& element =
            Element("item", box.GetTransform()).GetSceneObject().AddComponent<engine::LayoutElement>();
        element.preferredWidth = 50;
        element.preferredHeight = 70;
    }
    // Indexes the size vector by axis: 0 is x and 1 is y, so `1 - axis` is the other one.
    float Along(const RectTransform& rect) const { return rect.Size()[GetParam().axis]; }
    float Across(const RectTransform& rect) const { return rect.Size()[1 - GetParam().axis]; }
    /// Padding along the axis plus `items` items and the gaps between them.
    float Expected(int items) const {
        const float padding = GetParam().axis == 0 ? 10 + 20 : 30 + 40;
        const float item = GetParam().axis == 0 ? 50 : 70;
        // Two items in a row take 30 + 100 + 5 = 135, in a column 70 + 140 + 5 = 215. There is one
        // gap fewer than there are items, so `items` must be at least 1.
        return padding + item * static_cast<float>(items) + 5 * static_cast<float>(items - 1);
    }
};

TEST_P(LayoutBoxTest, TakesThePreferredSizeOfItsContentAlongItsAxisOnly) {
    // The start size of 300 is larger than two items need on either axis, so the box has to
    // shrink, and the untouched 300 across shows that it leaves the other axis alone.
    RectTransform& rect = Element("row", Canvas(), {0, 0}, {300, 300});
    LayoutBox& box = GetParam().make(rect.GetSceneObject());
    AddItem(rect);
    AddItem(rect);
    StepFrames(1);
    EXPECT_EQ(Along(rect), Expected(2));
    EXPECT_EQ(Across(rect), 300);
    EXPECT_EQ(rect.Driven(), GetParam().driven);
    EXPECT_EQ(rect.DrivenBy(), &box);

    AddItem(rect);
    StepFrames(1);
    EXPECT_EQ(Along(rect), Expected(3)) << "grows with its content";
}

TEST_P(LayoutBoxTest, ADisabledBoxLetsGoOfItsSizeAndReEnablingFitsAgain) {
    RectTransform& rect = Element("row", Canvas(), {0, 0}, {300, 300});
    LayoutBox& box = GetParam().make(rect.GetSceneObject());
    AddItem(rect);
    StepFrames(1);
    box.SetEnabled(false);
    EXPECT_EQ(rect.Driven(), DrivenTransformProperties::None);
    AddItem(rect);
    StepFrames(1);
    // The second item is ignored: a row stays at 80 and a column at 140, the sizes for one item.
    EXPECT_EQ(Along(rect), Expected(1)) << "no longer drives the size";

    box.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(Along(rect), Expected(2));
}

TEST_P(LayoutBoxTest, FitsInsideAnImmediateRebuildBeforeItsGroupPlacesTheChildren) {
    RectTransform& rect = Element("row", Canvas(), {0, 0}, {1000, 1000});
    GetParam().make(rect.GetSceneObject());
    auto& group = *rect.GetLayoutGroup();
    group.childAlignment = engine::TextAnchor::LowerRight;  // a surplus would push the item off the start
    AddItem(rect);
    // No frame is stepped, so the fit and the placing of the child must both happen inside this
    // one call, in that order.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_EQ(Along(rect), Expected(1));
    const RectTransform& item =
        *rect.GetTransform().GetChild(0).GetSceneObject().GetComponent<RectTransform>();
    // The item's pivot is its lower-left corner; the group measures from the top-left.
    const float start = GetParam().axis == 0 ? item.anchoredPosition.x : -item.anchoredPosition.y - 70;
    // In a row the item starts at the left padding of 10; placed in the old 1000 wide rectangle it
    // would start at 1000 - 20 - 50 = 930. In a column its lower-left corner is at y -100, and 100
    // - 70 gives the top padding of 30.
    EXPECT_EQ(start, GetParam().axis == 0 ? 10 : 30) << "placed in the fitted rectangle, not the old one";
}

INSTANTIATE_TEST_SUITE_P(
    Axes, LayoutBoxTest,
    ::testing::Values(BoxCase{"Horizontal", AddBox<HorizontalBox, engine::HorizontalLayoutGroup>, 0,
                              DrivenTransformProperties::SizeDeltaX},
                      BoxCase{"Vertical", AddBox<VerticalBox, engine::VerticalLayoutGroup>, 1,
                              DrivenTransformProperties::SizeDeltaY}),
    [](const auto& info) { return std::string(info.param.name); });

class GridLayoutResizerTest : public WidgetFixture {
  protected:
    /// A grid 1000 wide with padding 20 and 20, spacing 10 and four columns.
    GridLayoutResizer& MakeGrid(float aspect = 1) {
        RectTransform& rect = Element("grid", Canvas(), {0, 0}, {1000, 400});
        engine::SceneObject& object = rect.GetSceneObject();
        // The object stays inactive until grid and resizer are fully set up, so the first sizing
        // already sees the final padding, columns and aspect.
        object.SetActive(false);
        auto& grid = object.AddComponent<engine::GridLayoutGroup>();
        grid.padding.left = grid.padding.right = 20;
        grid.spacing = {10, 10};
        grid.constraint = engine::GridConstraint::FixedColumnCount;
        grid.constraintCount = 4;
        auto& resizer = object.AddComponent<GridLayoutResizer>();
        resizer.SetCellAspectRatio(aspect);
        object.SetActive(true);
        return resizer;
    }
    static glm::vec2 Cells(GridLayoutResizer& resizer) { return resizer.Grid()->cellSize; }
};

// The width left for cells is 1000 - 40 padding - 30 for three gaps = 930, a quarter of which is
// 232.5. The aspect multiplies the width to give the height, so 2 makes it 465.
TEST_F(GridLayoutResizerTest, FourColumnsFillTheWidthAtTheChosenAspect) {
    GridLayoutResizer& resizer = MakeGrid();
    EXPECT_EQ(Cells(resizer), glm::vec2(232.5f, 232.5f));
    resizer.SetCellAspectRatio(2);
    EXPECT_EQ(Cells(resizer), glm::vec2(232.5f, 465));
    EXPECT_EQ(resizer.CellAspectRatio(), 2);
}

TEST_F(GridLayoutResizerTest, TheSameAspectAgainLeavesTheCells) {
    GridLayoutResizer& resizer = MakeGrid(2);
    // A size the resizer would never compute, so any recalculation would show.
    resizer.Grid()->cellSize = {1, 1};
    resizer.SetCellAspectRatio(2);
    EXPECT_EQ(Cells(resizer), glm::vec2(1, 1));
}

TEST_F(GridLayoutResizerTest, ANewWidthResizesTheCellsAtTheNextLayout) {
    GridLayoutResizer& resizer = MakeGrid();
    // (500 - 40 - 30) / 4 = 107.5. Setting the width does nothing by itself here; the frame's
    // layout picks it up.
    resizer.GetComponent<RectTransform>()->sizeDelta.x = 500;
    StepFrames(1);
    EXPECT_EQ(Cells(resizer), glm::vec2(107.5f, 107.5f));
}

TEST_F(GridLayoutResizerTest, CellsOfNoSizeAreRefusedWithALogLine) {
    GridLayoutResizer& resizer = MakeGrid();
    resizer.SetCellAspectRatio(0);
    EXPECT_EQ(Cells(resizer), glm::vec2(232.5f, 232.5f));
    EXPECT_TRUE(
        log_.Contains("grid: 4 columns at aspect 0 leave cells of 232.5 x 0; the cells stay 232.5 x 232.5"));
    resizer.SetCellAspectRatio(1);
    // At 60 wide the padding and gaps need more than there is: (60 - 40 - 30) / 4 = -2.5. The last
    // good size stays, as it did for aspect 0.
    resizer.GetComponent<RectTransform>()->sizeDelta.x = 60;
    StepFrames(1);
    EXPECT_EQ(Cells(resizer), glm::vec2(232.5f, 232.5f));
    EXPECT_TRUE(log_.Contains(
        "grid: 4 columns at aspect 1 leave cells of -2.5 x -2.5; the cells stay 232.5 x 232.5"));
}

/// Counts how often it applies its state.
class Counter : public ResponsiveBehavior {
  public:
    int updates = 0;
    int size = 0;
    bool SetSize(int value) { return SetProperty(size, value); }

  protected:
    void UpdateState() override { ++updates; }
};

// The initial size is 0, so setting 0 is no change and must neither return true nor apply the
// state again.
TEST_F(WidgetFixture, AResponsiveBehaviourAppliesItsStateOnCreationAndOnEveryRealChange) {
    auto& counter = Create().AddComponent<Counter>();
    EXPECT_EQ(counter.updates, 1);
    EXPECT_FALSE(counter.SetSize(0));
    EXPECT_EQ(counter.updates, 1);
    EXPECT_TRUE(counter.SetSize(3));
    EXPECT_EQ(counter.size, 3);
    EXPECT_EQ(counter.updates, 2);
}

}  // namespace
}  // namespace widgettest
