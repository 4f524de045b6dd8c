#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/ui/Button.h"

/// The end screen: the fail and completed panels, with retry and next buttons.
class EndGameUIController : public engine::Component {
public:
    void ActivateFail();
    void ActivateCompleted();

    static void Reflect(engine::TypeBuilder<EndGameUIController>& type);

protected:
    void Start() override;

private:
    engine::Ref<engine::Transform> fail;
    engine::Ref<engine::Transform> completed;
    engine::Ref<engine::Button> retryBtn;
    engine::Ref<engine::Button> nextBtn;
};
