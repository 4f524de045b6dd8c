#pragma once

#include "platform/object/Ref.h"
#include "platform/ui/DrivenRectTransformTracker.h"
#include "platform/ui/LayoutSizes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

/// Makes its rectangle take exactly the preferred size, along one axis, that the layout group next to it
/// works out from the children, so that a row or a column grows and shrinks with its content. The size along
/// that axis is driven while the box is enabled. HorizontalBox and VerticalBox are its two forms.
class LayoutBox : public engine::LayoutSelfController {
  public:
    /// Releases the driven size, then fits the width when the box is horizontal.
    void CalculateLayoutInputHorizontal() override;
    /// Fits the height when the box is vertical.
    void CalculateLayoutInputVertical() override;
    /// Fits along `axis` (0 horizontal, 1 vertical) when it is the box's axis; the other is ignored.
    void HandleSelfFittingAlongAxis(int axis);
    /// Queues the rectangle for a layout rebuild while the box is active.
    void SetDirty();

  protected:
    explicit LayoutBox(engine::RectAxis axis) : axis_(axis) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    engine::RectTransform* rectTransform();

    engine::Ref<engine::RectTransform> m_Rect;
    engine::DrivenRectTransformTracker m_Tracker;

  private:
    engine::RectAxis axis_;
};

/// A row that is exactly as wide as its layout group asks.
class HorizontalBox : public LayoutBox {
  public:
    HorizontalBox() : LayoutBox(engine::RectAxis::Horizontal) {}
    static void Reflect(engine::TypeBuilder<HorizontalBox>&) {}
};

/// A column that is exactly as tall as its layout group asks.
class VerticalBox : public LayoutBox {
  public:
    VerticalBox() : LayoutBox(engine::RectAxis::Vertical) {}
    static void Reflect(engine::TypeBuilder<VerticalBox>&) {}
};
