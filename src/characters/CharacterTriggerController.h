#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/EnumReflection.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"

namespace engine {
class Collider;
}

enum class CharacterTriggerType { Body = 100, Detect = 200, Range = 300 };

enum class TriggerEventType { Enter = 0, Exit = 1 };

template <>
struct engine::EnumReflection<CharacterTriggerType> {
    static constexpr std::array members{
        EnumMember<CharacterTriggerType>{CharacterTriggerType::Body, "Body"},
        EnumMember<CharacterTriggerType>{CharacterTriggerType::Detect, "Detect"},
        EnumMember<CharacterTriggerType>{CharacterTriggerType::Range, "Range"}};
};

/// A body seen entering or leaving a character's sensor.
struct CharacterTriggerEventArgs : engine::EventArgs {
    CharacterTriggerEventArgs(TriggerEventType eventType, CharacterTriggerType triggerType,
                              engine::Collider* other)
        : eventType(eventType), triggerType(triggerType), other(other) {}
    TriggerEventType eventType;
    /// The kind of the sensor that saw the body.
    CharacterTriggerType triggerType;
    engine::Collider* other;
};

/// A sensor on a trigger volume of a character (its detection range, its attack range or its body). It
/// notices the bodies of other characters inside the volume, reports each of them every physics step as
/// entering and once as leaving, and keeps the list of bodies inside, dropping those switched off or
/// destroyed.
class CharacterTriggerController : public engine::Component {
  public:
    engine::GuardedEvent<CharacterTriggerEventArgs> OnTrigger;

    CharacterTriggerType TriggerType() const { return triggerType; }
    /// The bodies inside, in order of arrival.
    const std::vector<engine::Ref<engine::Collider>>& Others() const { return others; }

    // Resizing the volume. Each logs "Unsupported collider type: " with the volume's type when its shape has
    // no such measure, and then changes nothing (a getter answers 0).
    float GetRadius() const;
    bool SetRadius(float radius);
    glm::vec3 GetSize() const;
    bool SetSize(glm::vec3 size);
    bool SetCenter(glm::vec3 center);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<CharacterTriggerController>& type) {
        type.Field("triggerType", &CharacterTriggerController::triggerType);
    }

  protected:
    void Awake() override;
    /// Reports again every body inside.
    void FixedUpdate() override;
    /// Drops bodies that were destroyed (silently) or switched off (with a leave).
    void Update() override;
    /// A sensor that stops watching tells its listeners that the bodies it listed have left.
    void OnDisable() override;

    CharacterTriggerType triggerType = CharacterTriggerType::Body;
    std::vector<engine::Ref<engine::Collider>> others;
    engine::Ref<engine::Collider> collider;
    /// The sensor found on the last collider examined.
    engine::Ref<CharacterTriggerController> trigger;

  private:
    /// The collider carries a body sensor.
    bool IsBody(engine::Collider& candidate);
    void Enter(engine::Collider& body);
    void Exit(engine::Collider& body);
    void Raise(TriggerEventType eventType, engine::Collider& body);
    void ReportUnsupported() const;

    /// Bodies inside the volume as the physics reported them, kept while the sensor is disabled too.
    std::vector<engine::Ref<engine::Collider>> inside_;
};
