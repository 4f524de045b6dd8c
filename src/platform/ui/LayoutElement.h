#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/ui/LayoutSizes.h"

namespace engine {

/// Overrides what an element asks of the layout group that places it. Negative values leave the element's
/// own.
class LayoutElement : public Component {
  public:
    /// On, layout groups skip this element and leave its rectangle alone.
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    /// `sizes` with the values set here put over them.
    LayoutSizes Override(RectAxis axis, LayoutSizes sizes) const;

    static void Reflect(TypeBuilder<LayoutElement>& type) {
        type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
            .Field("minWidth", &LayoutElement::minWidth)
            .Field("minHeight", &LayoutElement::minHeight)
            .Field("preferredWidth", &LayoutElement::preferredWidth)
            .Field("preferredHeight", &LayoutElement::preferredHeight)
            .Field("flexibleWidth", &LayoutElement::flexibleWidth)
            .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    }

  protected:
    void Awake() override;
};

}  // namespace engine
