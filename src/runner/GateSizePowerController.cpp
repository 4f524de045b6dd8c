/*
 * Applies a gate's arithmetic to the player's power or the roller's local scale, and shows that
 * arithmetic on the gate's labels. Start fills the labels once from the authored values.
 * ApplyEffect checks the operand, hands over to ChangePower or ChangeRollerSize, and then calls
 * the base to disable the row. Both changes reach the player through GameManager and end by firing
 * the animator trigger.
 */
#include "runner/GateSizePowerController.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/GeneralNotation.h"
#include "platform/log/Log.h"
#include "runner/VehicleController.h"

namespace {

const char* Format(GateSizePowerController::Operation operation) {
    using Operation = GateSizePowerController::Operation;
    switch (operation) {
        case Operation::Sum:
            return "+{0}";
        case Operation::Subtract:
            return "-{0}";
        case Operation::Mult:
            return "x{0}";
        case Operation::Divide:
            return "/{0}";
    }
    // Reached only by a value outside the enum; the number is then shown without a sign.
    return "{0}";
}

/// Sizes are authored as fractions and shown as percentages; factors are shown as they are.
float ShownValue(GateSizePowerController::GateType gateType, GateSizePowerController::Operation operation,
                 float value) {
    using Operation = GateSizePowerController::Operation;
    // A Size gate adding 0.2 shows 20, while one multiplying by 2 shows 2. Power values are never
    // scaled.
    const bool percentage = operation == Operation::Sum || operation == Operation::Subtract;
    return gateType == GateSizePowerController::GateType::Size && percentage ? value * 100 : value;
}

float Apply(GateSizePowerController::Operation operation, float axis, float value) {
    using Operation = GateSizePowerController::Operation;
    switch (operation) {
        case Operation::Sum:
            return axis + value;
        case Operation::Subtract:
            return axis - value;
        case Operation::Mult:
            return axis * value;
        case Operation::Divide:
            // Needs a nonzero value; ApplyEffect makes sure of that through HasValidOperand before
            // any change.
            return axis * (1 / value);
    }
    return axis;
}

/// Height and depth grow or shrink by a fraction of themselves, so a tall roller and a flat one change alike.
float ApplyRelative(GateSizePowerController::Operation operation, float axis, float value) {
    using Operation = GateSizePowerController::Operation;
    const bool additive = operation == Operation::Sum || operation == Operation::Subtract;
    // With Sum and 0.25, an axis of 2 becomes 2 + 2 × 0.25 = 2.5. Factors are already relative, so
    // they go through unchanged.
    return Apply(operation, axis, additive ? axis * value : value);
}

// Subtracting 0.5 from an axis of 0.3 gives -0.2, which is raised to 0.05. There is no upper
// limit.
float ClampAxis(float axis) {
    return std::max(axis, GateSizePowerController::kMinimumRollerScale);
}

}  // namespace

void GateSizePowerController::Reflect(engine::TypeBuilder<GateSizePowerController>& type) {
    // The operand, the animator and the enabled flag are listed by GateController's own Reflect.
    type.Base<GateController>()
        .Field("gateType", &GateSizePowerController::gateType)
        .Field("orientation", &GateSizePowerController::orientation)
        .Field("operation", &GateSizePowerController::operation)
        .Field("number", &GateSizePowerController::number)
        .Field("descrition", &GateSizePowerController::descrition)
        .Field("negativeMaterials", &GateSizePowerController::negativeMaterials)
        .Field("gateRenderer", &GateSizePowerController::gateRenderer);
}

std::string GateSizePowerController::LabelText(GateType gateType, Operation operation, float value) {
    // The pattern is picked while running, so fmt needs runtime() to accept it in place of a
    // compile-time constant.
    return fmt::format(fmt::runtime(Format(operation)),
                       GeneralNotation::Format(ShownValue(gateType, operation, value)));
}

void GateSizePowerController::Start() {
    GateController::Start();
    SetUpLabels();
}

void GateSizePowerController::SetUpLabels() {
    if (descrition) descrition->text = gateType == GateType::Power ? "Power" : "Size";
    if (number) number->text = LabelText(gateType, operation, value);
    if (TakesAway(operation) && gateRenderer) {
        std::vector<engine::Material*> materials;
        // An unset entry stays in the list as null, so the materials after it keep their
        // positions.
        for (const engine::Ref<engine::Material>& material : negativeMaterials)
            materials.push_back(material.Get());
        gateRenderer->SetSharedMaterials(materials);
    }
}

bool GateSizePowerController::HasValidOperand() const {
    // Only division is refused. Multiplying by 0 passes, and a roller axis then ends at the
    // minimum scale.
    if (operation != Operation::Divide || value != 0) return true;
    engine::Log::Error("gate '{}' divides by 0 and does nothing", Name());
    return false;
}

void GateSizePowerController::ApplyEffect() {
    if (HasValidOperand()) {
        if (gateType == GateType::Power) {
            ChangePower();
        } else {
            ChangeRollerSize();
        }
    }
    // Outside the check, so a gate with a refused operand still uses up its row.
    GateController::ApplyEffect();
}

void GateSizePowerController::ChangePower() {
    GameManager* manager = GameManager::Instance();
    PlayerController* player = manager != nullptr ? manager->player.Get() : nullptr;
    // Without a player neither the power nor the animation changes, yet ApplyEffect still disables
    // the row.
    if (player == nullptr) return;
    switch (operation) {
        case Operation::Sum:
            player->AddPower(value);
            break;
        case Operation::Subtract:
            player->AddPower(-value);
            break;
        case Operation::Mult:
            player->MuiltiplyPower(value);
            break;
        case Operation::Divide:
            // Division is passed on as a factor: a value of 4 multiplies the power by 0.25.
            player->MuiltiplyPower(1 / value);
            break;
    }
    PlayTrigger();
}

void GateSizePowerController::ChangeRollerSize() {
    // A Size gate without an orientation changes nothing and plays no trigger.
    if (orientation == Orientation::None) return;
    GameManager* manager = GameManager::Instance();
    // The cast gives null for a player that is not a VehicleController, which ends in the early
    // return below.
    auto* vehicle = manager != nullptr ? dynamic_cast<VehicleController*>(manager->player.Get()) : nullptr;
    engine::Transform* roller = vehicle != nullptr ? vehicle->Roller() : nullptr;
    if (roller == nullptr) return;
    glm::vec3 scale = roller->LocalScale();
    if (orientation == Orientation::Horizontal) {
        // Width changes by the plain value, height and depth by a share of themselves: Sum with
        // 0.5 takes a width of 2 to 2.5 but a height of 2 to 3.
        scale.x = ClampAxis(Apply(operation, scale.x, value));
    } else {
        scale.y = ClampAxis(ApplyRelative(operation, scale.y, value));
        scale.z = ClampAxis(ApplyRelative(operation, scale.z, value));
    }
    roller->SetLocalScale(scale);
    PlayTrigger();
}

void GateSizePowerController::PlayTrigger() {
    // Called after a change has been made, so the early returns above leave the animator alone.
    if (animator) animator->SetTrigger(TakesAway(operation) ? "DOWN" : "UP");
}
