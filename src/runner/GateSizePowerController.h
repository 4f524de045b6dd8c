#pragma once

#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "runner/GateController.h"

/// The gate of this game: adds to, subtracts from, multiplies or divides the player's power or the width or
/// height of the vehicle's roller. It shows its operation over itself ("+{0}", "x{0}", ...) and takes the
/// negative look when it takes away.
class GateSizePowerController : public RunnerBuilder::GateController {
  public:
    enum class GateType { Size = 0, Power = 1 };
    enum class Orientation { None = 0, Horizontal = 1, Vertical = 2 };
    enum class Operation { Sum = 0, Subtract = 1, Mult = 2, Divide = 3 };

    /// The smallest a roller axis may shrink to, so that no gate flattens or mirrors it.
    static constexpr float kMinimumRollerScale = 0.05f;

    /// The label text of a gate: the operation's format filled with the shown value in general notation.
    static std::string LabelText(GateType gateType, Operation operation, float value);
    /// The operations that take away, shown with the negative materials and answered with "DOWN".
    static bool TakesAway(Operation operation) {
        return operation == Operation::Subtract || operation == Operation::Divide;
    }

    static void Reflect(engine::TypeBuilder<GateSizePowerController>& type);

  protected:
    void Start() override;
    void ApplyEffect() override;

  private:
    void SetUpLabels();
    /// False for a division by 0, which would make the factor infinite.
    bool HasValidOperand() const;
    void ChangePower();
    void ChangeRollerSize();
    void PlayTrigger();

    GateType gateType = GateType::Size;
    Orientation orientation = Orientation::None;
    Operation operation = Operation::Sum;
    engine::Ref<engine::TextLabel3D> number;
    /// "Power" or "Size".
    engine::Ref<engine::TextLabel3D> descrition;
    std::vector<engine::Ref<engine::Material>> negativeMaterials;
    engine::Ref<engine::MeshRenderer> gateRenderer;
};

template <>
struct engine::EnumReflection<GateSizePowerController::GateType> {
    using E = GateSizePowerController::GateType;
    static constexpr std::array members{EnumMember<E>{E::Size, "Size"}, EnumMember<E>{E::Power, "Power"}};
};

template <>
struct engine::EnumReflection<GateSizePowerController::Orientation> {
    using E = GateSizePowerController::Orientation;
    static constexpr std::array members{EnumMember<E>{E::None, "None"},
                                        EnumMember<E>{E::Horizontal, "Horizontal"},
                                        EnumMember<E>{E::Vertical, "Vertical"}};
};

template <>
struct engine::EnumReflection<GateSizePowerController::Operation> {
    using E = GateSizePowerController::Operation;
    static constexpr std::array members{EnumMember<E>{E::Sum, "Sum"}, EnumMember<E>{E::Subtract, "Subtract"},
                                        EnumMember<E>{E::Mult, "Mult"}, EnumMember<E>{E::Divide, "Divide"}};
};
