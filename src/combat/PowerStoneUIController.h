#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/render/TextLabel3D.h"
#include "runner/StoneInteractionController.h"

/// The label over a stone on the road. A stone's power never changes, so the label is written once, before
/// its first frame, and left alone after that.
class PowerStoneUIController : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<PowerStoneUIController>& type);

  protected:
    void Start() override;

  private:
    engine::Ref<StoneInteractionController> Stone;
    engine::Ref<engine::TextLabel3D> powerText;
};
