#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/InteractionTypes.h"
#include "interaction/StepInteractionController.h"
#include "interaction/TimerInteractionController.h"
#include "platform/data/Json.h"
#include "platform/data/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"
#include "ui/WidgetTypes.h"

namespace interactiontest {

/// "<frame> <actor>.<operation>" for every state operation of the recording controllers, in call order. Per-actor
/// instances are made with construction defaults, so they cannot be handed a log of their own.
inline std::vector<std::string> calls;

/// Logs the state operations of a controller type and then runs the base's.
template <class Base>
class Recording : public Base {
public:
    InteractionState State() const { return this->interactionState; }
    /// The maker's settings are copied by subclasses only; the tests read these to see the defaults.
    bool AllowMultiple() const { return this->allowMultiple; }

    static void Reflect(engine::TypeBuilder<Recording>& type) { type.template Base<Base>(); }

protected:
    void OnInteractionFailed() override {
        Write("Failed");
        Base::OnInteractionFailed();
    }
    void OnInteractionBegin() override {
        Write("Begin");
        Base::OnInteractionBegin();
    }
    void OnInteractionTransitionIn() override {
        Write("TransitionIn");
        Base::OnInteractionTransitionIn();
    }
    void OnInteraction() override {
        Write("Interaction");
        Base::OnInteraction();
    }
    void OnInteractionTransitionOut() override {
        Write("TransitionOut");
        Base::OnInteractionTransitionOut();
    }
    void OnInteractionEnd() override {
        Write("End");
        Base::OnInteractionEnd();
    }

    void Write(const char* operation) const {
        const InteractionActor* actor = this->currentActor.Get();
        calls.push_back(fmt::format("{} {}.{}", this->GetTime().frameCount,
                                    actor != nullptr ? actor->GetSceneObject().Name() : "-", operation));
    }
};

using RecordingController = Recording<InteractionController>;

class RecordingTimer : public Recording<TimerInteractionController> {
public:
    bool timerEnabled = true;
    static void Reflect(engine::TypeBuilder<RecordingTimer>& type) {
        type.Base<Recording<TimerInteractionController>>();
    }

protected:
    bool TimerEnabled() const override { return timerEnabled; }
    void OnTimeout() override { Write("Timeout"); }
};

class RecordingStepper : public Recording<StepInteractionController> {
public:
    bool canStep = true;
    static void Reflect(engine::TypeBuilder<RecordingStepper>& type) {
        type.Base<Recording<StepInteractionController>>();
    }

protected:
    bool CanStepInteraction() override { return canStep; }
    void OnStepInteraction() override { Write("Step"); }
};

/// A world with one physics step per frame, so that an actor moved before a frame meets the trigger in that
/// frame's step, and helpers that build triggers, actors and controllers as scene files would.
class InteractionFixture : public engine::testing::WorldFixture {
protected:
    static constexpr glm::vec3 kInside{0, 0, 0};
    static constexpr glm::vec3 kOutside{-10, 0, 0};

    InteractionFixture() {
        RegisterInteractionTypes();
        RegisterWidgetTypes();
        auto& registry = engine::TypeRegistry::Global();
        registry.Add<RecordingController>();
        registry.Add<RecordingTimer>();
        registry.Add<RecordingStepper>();
        GetWorld().GetTime().fixedDeltaTime = kFrameDelta;
        calls.clear();
    }

    /// Sets authored fields from a JSON object as a scene file would; reference id n names `references[n - 1]`.
    void Author(engine::Component& component, const std::string& fields,
                std::initializer_list<engine::Object*> references = {}) {
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(component);
        ASSERT_NE(type, nullptr) << "unregistered type";
        engine::ReadContext context(&GetWorld(), "test.scene.json");
        int64_t id = 1;
        for (engine::Object* reference : references) context.MapId(id++, *reference);
        const engine::Json parsed = engine::Json::parse(fields);
        for (const auto& [name, value] : parsed.items()) {
            const engine::FieldInfo* field = type->FindField(name);
            ASSERT_NE(field, nullptr) << name;
            ASSERT_TRUE(field->read(type->fieldOwner(component), value, context)) << context.Error();
        }
    }

    /// A component on a new object, authored before the object becomes active.
    template <class T>
    T& Make(const std::string& name, const std::string& fields = "{}",
            std::initializer_list<engine::Object*> references = {}) {
        engine::SceneObject& object = Create(name);
        object.SetActive(false);
        T& component = object.template AddComponent<T>();
        Author(component, fields, references);
        object.SetActive(true);
        return component;
    }

    /// A 2×2×2 trigger box at the origin driving `controller`.
    InteractionTrigger& MakeTrigger(InteractionController& controller, const std::string& actorType = R"("Player")") {
        engine::SceneObject& object = Create("trigger");
        object.SetActive(false);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        auto& trigger = object.AddComponent<InteractionTrigger>();
        Author(trigger, R"({"controller": 1, "actorType": )" + actorType + "}", {&controller});
        object.SetActive(true);
        return trigger;
    }

    /// An actor with a ball collider, waiting outside the trigger.
    InteractionActor& MakeActor(const std::string& name, const std::string& actorType = R"("Player")") {
        engine::SceneObject& object = Create(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(kOutside);
        object.AddComponent<engine::SphereCollider>().radius = 0.5f;
        auto& actor = object.AddComponent<InteractionActor>();
        Author(actor, R"({"actorType": )" + actorType + "}");
        object.SetActive(true);
        return actor;
    }

    static void MoveTo(engine::Component& component, glm::vec3 position) {
        component.GetTransform().SetPosition(position);
    }
    uint64_t Frame() const { return world_->GetTime().frameCount; }
    /// The calls logged since the last Take.
    static std::vector<std::string> Take() { return std::exchange(calls, {}); }
    /// "<frame + offset> <text>", for expected log lines.
    std::string At(int offset, const std::string& text) const {
        return fmt::format("{} {}", static_cast<int64_t>(Frame()) + offset, text);
    }
};

}  // namespace interactiontest
