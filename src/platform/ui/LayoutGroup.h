#pragma once

#include <cstddef>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/SceneObject.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/LayoutSizes.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/RenderEnumReflection.h"

namespace engine {

/// Space kept free inside a layout group's edges, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    static void Reflect(TypeBuilder<RectOffset>& type) {
        type.Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

/// Places the children of its object. Positions are set from the top-left corner with the children's anchors
/// moved there; the layout is worked out only when queued (LayoutRebuilder), never every frame.
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    /// Where the children sit when they take less room than the group has.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// What the group asks of the group above it, worked out from its children.
    virtual LayoutSizes LayoutSizesAlong(RectAxis axis) const = 0;
    float GetPreferredWidth() const { return LayoutSizesAlong(RectAxis::Horizontal).preferred; }
    float GetPreferredHeight() const { return LayoutSizesAlong(RectAxis::Vertical).preferred; }
    /// Places the children along one axis. A rebuild runs the horizontal pass over a whole hierarchy before
    /// the vertical one, so that wrapped texts know their width before their height is asked.
    virtual void SetLayoutAlong(RectAxis axis) = 0;
    /// True once after the object's number of children changed (an element was added, moved away or
    /// destroyed).
    bool TakeChildCountChange();
    RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }

    static void Reflect(TypeBuilder<LayoutGroup>& type) {
        type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Visits the children that take part in the layout, in sibling order, with their index among them.
    template <class F>
    void ForEachChild(F&& visit) const {
        size_t index = 0;
        for (Transform* child : GetTransform().Children()) {
            auto* rect = child->GetSceneObject().GetComponent<RectTransform>();
            if (rect != nullptr && LayoutUtility::TakesPart(*rect)) visit(*rect, index++);
        }
    }
    size_t CountChildren() const;
    float OwnSize(RectAxis axis) const;
    float PaddingStart(RectAxis axis) const;
    float PaddingTotal(RectAxis axis) const;
    /// 0 puts the children at the start of the axis (left, top), 1 at its end.
    float AlignmentOn(RectAxis axis) const;
    /// Where a block of `requiredSpace` (padding not included) starts so that childAlignment places it.
    float StartOffset(RectAxis axis, float requiredSpace) const;
    /// Puts a child at `position` from the group's left or top edge with `size` along the axis.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size);

  private:
    size_t watchedChildCount_ = 0;
};

}  // namespace engine
