/*
 * Checks where layout groups put their children and which sizes they report, for rows, columns,
 * nested groups, wrapped text and grids. A test makes its group with MakeGroup, which stores it in
 * group_, and adds children to it; a frame step or ForceRebuildLayoutImmediate runs the layout,
 * and ChildRects reads the outcome. Rectangles are in canvas units with y pointing up, so a column
 * filled from the top gives falling y values. Writing a field queues nothing: set fields before
 * the first step, or mark or rebuild the group afterwards.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/render/Font.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

namespace engine::testing {
namespace {

class UiLayoutGroupTest : public UiFixture {
  protected:
    /// A 400×200 group in the canvas's lower-left corner.
    template <class Group>
    Group& MakeGroup(glm::vec2 size = {400, 200}) {
        // Child and ChildRects dereference group_, so this has to run before them; a second call
        // would point them at the new group.
        group_ = &Element("group", canvas_, {0, 0}, size);
        return group_->GetSceneObject().AddComponent<Group>();
    }
    /// A child that asks for a preferred size (and a flexible share when given).
    RectTransform& Child(glm::vec2 preferred, glm::vec2 flexible = {-1, -1}) {
        RectTransform& child = Element("child", *group_);
        auto& element = child.GetSceneObject().AddComponent<LayoutElement>();
        element.preferredWidth = preferred.x;
        element.preferredHeight = preferred.y;
        // The default of -1 means no flexible share: beside siblings with shares, such a child
        // stays at its preferred size.
        element.flexibleWidth = flexible.x;
        element.flexibleHeight = flexible.y;
        return child;
    }
    std::vector<Rect> ChildRects() const {
        std::vector<Rect> rects;
        for (Transform* child : group_->GetTransform().Children()) {
            // Hidden children are left out, so an index into the result counts active children
            // only and shifts when one is switched off.
            if (child->GetSceneObject().ActiveInHierarchy()) {
                rects.push_back(child->GetSceneObject().GetComponent<RectTransform>()->CanvasRect());
            }
        }
        return rects;
    }

    RectTransform* group_ = nullptr;
};

TEST_F(UiLayoutGroupTest, AHorizontalGroupPlacesThreeChildrenWithSpacingAndReportsItsPreferredWidth) {
    auto& row = MakeGroup<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected sums below show.
    row.padding = {10, 20, 30, 40};
    row.spacing = 5;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    Child({50, 20});
    Child({70, 60});
    Child({30, 200});
    StepFrames(1);

    // Left to right from the left padding; each child as tall as it asks, within the room between the
    // paddings (130 units), hanging from the top padding.
    EXPECT_THAT(ChildRects(),
                ::testing::ElementsAre(Rect{10, 150, 50, 20}, Rect{65, 110, 70, 60}, Rect{140, 40, 30, 130}));
    // Preferred sizes come from what the children ask for, not from what they got: the last child
    // counts as 200 high although it was cut to 130.
    EXPECT_EQ(row.GetPreferredWidth(), 10 + 50 + 5 + 70 + 5 + 30 + 20);
    EXPECT_EQ(row.GetPreferredHeight(), 30 + 200 + 40);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(*group_), row.GetPreferredWidth())
        << "groups are layout elements too";

    row.childAlignment = TextAnchor::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group_);
    // The row needs 190 of 400 units, so aligning it right moves each child by 210 and the first
    // one starts at 220. Aligning it low puts every bottom edge on the bottom padding, 40.
    const float rightShift = 400 - row.GetPreferredWidth();
    EXPECT_THAT(ChildRects(),
                ::testing::ElementsAre(Rect{10 + rightShift, 40, 50, 20}, Rect{65 + rightShift, 40, 70, 60},
                                       Rect{140 + rightShift, 40, 30, 130}));
}

TEST_F(UiLayoutGroupTest, RoomIsSharedByFlexibleChildrenAndTakenFromAllWhenShort) {
    auto& column = MakeGroup<VerticalLayoutGroup>({100, 300});
    column.childForceExpandHeight = false;
    column.spacing = 10;
    Child({60, 50});
    Child({60, 50}, {-1, 1});
    // One share is 130 / 4 = 32.5, so the heights become 50 + 32.5 = 82.5 and 50 + 3 * 32.5 =
    // 147.5.
    Child({60, 50}, {-1, 3});
    StepFrames(1);
    // 300 − 150 − 20 = 130 left over, split 1 : 3.
    EXPECT_THAT(ChildRects(), ::testing::ElementsAre(Rect{0, 250, 100, 50}, Rect{0, 157.5f, 100, 82.5f},
                                                     Rect{0, 0, 100, 147.5f}));
    EXPECT_EQ(ChildRects()[0].width, 100) << "forced to expand across";

    group_->sizeDelta.y = 85;  // 65 of room for 150 of preferred size; every minimum is 0
    LayoutRebuilder::MarkLayoutForRebuild(*group_);
    StepFrames(1);
    // When room is short the flexible shares play no part: each child shrinks by the same factor,
    // to about 21.67.
    for (const Rect& rect : ChildRects()) EXPECT_NEAR(rect.height, 50 * 65.0f / 150, 1e-4f);
}

TEST_F(UiLayoutGroupTest, LayoutRunsOnlyWhenQueuedAndChildrenComingOrGoingQueueIt) {
    auto& column = MakeGroup<VerticalLayoutGroup>({100, 300});
    column.childForceExpandHeight = false;
    Child({100, 40});
    RectTransform& middle = Child({100, 40});
    Child({100, 40});
    StepFrames(1);
    // The baseline for the steps below: three children of 40 without spacing reach down 120 from
    // the top.
    ASSERT_EQ(ChildRects().at(2).y, 300 - 120);

    column.spacing = 10;
    StepFrames(1);
    EXPECT_EQ(ChildRects().at(2).y, 300 - 120) << "a changed field waits for a mark";
    LayoutRebuilder::MarkLayoutForRebuild(middle);
    StepFrames(1);
    // Three heights of 40 and two gaps of 10 make 140.
    EXPECT_EQ(ChildRects().at(2).y, 300 - 140) << "marking any child rebuilds its group";

    middle.GetSceneObject().SetActive(false);
    StepFrames(1);
    // Index 1 is now the former third child: 40 + 10 + 40 = 90 from the top.
    EXPECT_EQ(ChildRects().at(1).y, 300 - 90) << "the others close up";

    Child({100, 40});
    StepFrames(1);
    EXPECT_EQ(ChildRects().at(2).y, 300 - 140) << "a new child is placed at the next layout step";

    GetWorld().Destroy(group_->GetTransform().GetChild(0).GetSceneObject());
    // Two frames, where the other changes get one, leave time for the removal and for the layout
    // it queues.
    StepFrames(2);
    // The former third child now leads the column, since the second is still hidden.
    EXPECT_EQ(ChildRects().at(0).y, 300 - 40);
}

TEST_F(UiLayoutGroupTest, NestedGroupsTakeTheirPreferredSizesFromTheirChildren) {
    auto& column = MakeGroup<VerticalLayoutGroup>({400, 400});
    column.childForceExpandHeight = false;
    column.spacing = 4;
    for (int row = 0; row < 2; ++row) {
        RectTransform& rowRect = Element("row", *group_);
        auto& rowGroup = rowRect.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
        rowGroup.padding = {0, 0, 3, 3};
        rowGroup.childForceExpandHeight =
            false;  // else the rows would ask for a flexible share of the column
        for (int i = 0; i < 3; ++i) {
            auto& cell = Element("cell", rowRect).GetSceneObject().AddComponent<LayoutElement>();
            cell.preferredWidth = 20;
            // The first row asks for 10, 20 and 30, the second for 20, 30 and 40. A row is as tall
            // as its tallest cell plus 6 of padding, hence 36 and 46.
            cell.preferredHeight = 10.0f * static_cast<float>(row + i + 1);
        }
    }
    StepFrames(1);
    EXPECT_EQ(column.GetPreferredHeight(), (3 + 30 + 3) + 4 + (3 + 40 + 3));
    const std::vector<Rect> rows = ChildRects();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (Rect{0, 400 - 36 - 4 - 46, 400, 46}));
    const Transform& cell = group_->GetTransform().GetChild(1).GetChild(2);
    const Rect lastCell = cell.GetSceneObject().GetComponent<RectTransform>()->CanvasRect();
    // Each cell asks for 20, and the remaining 340 are split evenly: 20 + 340 / 3 is a third of
    // 400.
    EXPECT_FLOAT_EQ(lastCell.width, 400.0f / 3) << "the row's width is shared by its force-expanded cells";
    EXPECT_EQ(lastCell.height, 40);
}

TEST_F(UiLayoutGroupTest, TextsAskForTheirFontMetricsAndWrapToTheirWidth) {
    // Must be the same style as the label's bold text, or the measurements below would compare
    // different fonts.
    const Font* font = Font::Get(FontStyle::Bold);
    ASSERT_NE(font, nullptr) << "DejaVu Sans Bold is not installed (fonts-dejavu-core)";
    auto& column = MakeGroup<VerticalLayoutGroup>({200, 400});
    column.childForceExpandHeight = false;
    auto& label = Element("label", *group_).GetSceneObject().AddComponent<Text>();
    label.bold = true;
    label.fontSize = 30;
    label.SetText("TAP");
    StepFrames(1);
    EXPECT_FLOAT_EQ(label.GetPreferredWidth(), font->Measure("TAP", 30).x);
    EXPECT_FLOAT_EQ(ChildRects().at(0).height, font->LineHeight(30));

    label.SetText("TAP TO PLAY AND WIN COINS");
    StepFrames(1);
    // The group is 200 wide without padding, so this is the width at which the layout wraps the
    // label.
    const std::string& lines = label.LinesAt(200);
    // Breaks stand only between lines, so the line count is one more than the number of breaks.
    const auto lineCount = static_cast<float>(std::count(lines.begin(), lines.end(), '\n') + 1);
    EXPECT_GT(lineCount, 1) << lines;
    EXPECT_FLOAT_EQ(ChildRects().at(0).height, lineCount * font->LineHeight(30))
        << "SetText queued the layout";
    EXPECT_LE(font->Measure(lines, 30).x, 200);
    std::string rejoined = lines;
    std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
    EXPECT_EQ(rejoined, "TAP TO PLAY AND WIN COINS") << "breaks take the place of spaces";
}

TEST_F(UiLayoutGroupTest, AGridFillsRowsForItsConstraint) {
    struct Case {
        GridConstraint constraint;
        int count;
        int columns;
        // The fifth cell shows the column count. With three columns it is second in row two, at x
        // = 10 + 110 = 120 and y = 400 - 10 - 60 - 50 = 280; with two it opens row three, at x =
        // 10 and y = 220.
        Rect fifth;
        // Two rows need 20 + 2 * 50 + 10 = 130, three need 20 + 3 * 50 + 2 * 10 = 190.
        float preferredHeight;
    };
    // 340 wide with 10 of padding each side and 10 between 100×50 cells: three columns fit.
    const Case cases[] = {{GridConstraint::Flexible, 0, 3, {120, 280, 100, 50}, 130},
                          {GridConstraint::FixedColumnCount, 2, 2, {10, 220, 100, 50}, 190},
                          {GridConstraint::FixedRowCount, 3, 2, {10, 220, 100, 50}, 190}};
    // Three cells and two gaps take 320, exactly the width inside the padding. With a fixed count
    // of three rows, five cells need 5 / 3 rounded up, so two columns.
    auto& grid = MakeGroup<GridLayoutGroup>({340, 400});
    grid.padding = {10, 10, 10, 10};
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    // These have no LayoutElement, because the grid sizes them from cellSize.
    for (int i = 0; i < 5; ++i) Element("cell", *group_);
    for (const Case& c : cases) {
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        // The same grid serves all cases, and changed fields queue no layout, so each case
        // rebuilds before it reads.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*group_);
        EXPECT_EQ(grid.ColumnCount(), c.columns);
        EXPECT_EQ(ChildRects().back(), c.fifth);
        EXPECT_EQ(grid.GetPreferredHeight(), c.preferredHeight);
    }
}

}  // namespace
}  // namespace engine::testing
