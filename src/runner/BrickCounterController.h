#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"

/// The brick count shown while the shop is open: revealed with the run's bricks when the fight starts, hidden
/// at the first purchase or when the fight has started. The number is taken when it shows and does not
/// follow.
class BrickCounterController : public engine::Component {
  public:
    /// The number shown while the shop is open.
    const engine::Text* Counter() const { return counterTxt.Get(); }

    static void Reflect(engine::TypeBuilder<BrickCounterController>& type) {
        type.Field("content", &BrickCounterController::content)
            .Field("counterTxt", &BrickCounterController::counterTxt);
    }

  protected:
    void Start() override;

  private:
    void Reveal();
    void Hide();
    void UpdateNumber();

    /// The counter's panel.
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Text> counterTxt;
};
