#pragma once

#include <glm/vec2.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Layers.h"

namespace IdleFramework {

/// Turns the economy's fast-forward on while the S key is held, and for `tapTimeout` seconds after each tap
/// (a press and a release at the same place) that is not over the interface.
class TapToFastForward : public engine::Component {
  public:
    static void Reflect(engine::TypeBuilder<TapToFastForward>& type) {
        type.Field("guiLayers", &TapToFastForward::guiLayers)
            .Field("tapTimeout", &TapToFastForward::tapTimeout);
    }

  protected:
    void Update() override;

  private:
    /// The layers whose interface elements hide taps.
    engine::LayerMask guiLayers = engine::Layers::GetMask("UI");
    /// How long one tap keeps fast-forward on, in seconds.
    float tapTimeout = 0.3f;
    /// The fast-forward time left.
    float tapTime = 0;
    /// The pointer position at the last press.
    inline static glm::vec2 downPosition{0};
};

}  // namespace IdleFramework
