#pragma once

#include <glm/vec2.hpp>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {

class RectTransform;

/// Base of UI components that react when their rectangle changes size. While enabled, the UI system compares
/// the size of the RectTransform on the same object at each layout step (before the queued layouts run) and
/// calls OnRectTransformDimensionsChange when it differs from the last one seen.
class UIBehaviour : public Component {
  protected:
    friend class UiSystem;

    /// Subclasses that extend these call the base first when enabling and last when disabling.
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnRectTransformDimensionsChange() {}

  private:
    /// Calls the hook when the size moved since the last look; false without a rectangle.
    void CheckDimensions();
    glm::vec2 CurrentSize();

    Ref<RectTransform> rect_;
    glm::vec2 lastSize_{0, 0};
};

/// A UI component that sets its own rectangle during layout. The layout rebuild calls the horizontal input
/// step of a rectangle's self controller just before its layout group's horizontal pass, and the vertical one
/// before the vertical pass, so a self controller can size its rectangle from what the group next to it asks
/// for before the group places the children. It adds nothing to the sizes that layout groups read.
class LayoutSelfController : public UIBehaviour {
  public:
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;

  protected:
    void Awake() override;
};

}  // namespace engine
