#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflection.h"
#include "support/WorldFixture.h"

namespace animtest {

/// Writes down every event call it receives, with its argument, so tests can compare call lists.
class Receiver : public engine::Component {
  public:
    std::vector<std::string> calls;

    void AttackHit() { calls.push_back("AttackHit"); }
    void Step(float amount) { calls.push_back(fmt::format("Step({})", amount)); }
    void Count(int value) { calls.push_back(fmt::format("Count({})", value)); }
    void Flag(bool value) { calls.push_back(fmt::format("Flag({})", value)); }
    void Shout(const std::string& text) { calls.push_back("Shout(" + text + ")"); }
    /// Switches its animator back to Idle from inside an event.
    void GoIdle() {
        calls.push_back("GoIdle");
        GetComponent<engine::Animator>()->Play("Idle");
    }
    /// Deactivates its own object from inside an event.
    void Vanish() {
        calls.push_back("Vanish");
        GetSceneObject().SetActive(false);
    }

    static void Reflect(engine::TypeBuilder<Receiver>& type) {
        type.Method("AttackHit", &Receiver::AttackHit)
            .Method("Step", &Receiver::Step)
            .Method("Count", &Receiver::Count)
            .Method("Flag", &Receiver::Flag)
            .Method("Shout", &Receiver::Shout)
            .Method("GoIdle", &Receiver::GoIdle)
            .Method("Vanish", &Receiver::Vanish);
    }
};

/// An animated object as the game builds them: "Enemy" with the parts Body and Body/Arm.
struct Rig {
    engine::SceneObject& object;
    engine::Animator& animator;
    Receiver& receiver;
    engine::Transform& body;
    engine::Transform& arm;
};

/// A world with the animation types registered and an assets folder of its own that tests write files into.
class AnimFixture : public engine::testing::WorldFixture {
  protected:
    AnimFixture();

    /// Writes an asset file (path relative to the assets folder).
    void WriteAsset(const std::string& path, std::string_view text);
    engine::AssetDatabase& Assets() { return engine::AssetDatabase::Of(GetWorld()); }
    /// Loads an asset; a failed load fails the test with the load's error.
    template <class T>
    T& Load(const std::string& path) {
        std::string error;
        T* asset = Assets().Load<T>(path, error);
        if (asset == nullptr) throw std::runtime_error(error);
        return *asset;
    }
    /// Writes an AnimationClip asset from the JSON of its fields.
    void WriteClip(const std::string& path, std::string_view fields);
    /// Writes an AnimatorController asset from the JSON of its fields.
    void WriteController(const std::string& path, std::string_view fields);
    /// Idle (1 s loop) and Attack (0.5 s, AttackHit at 0.25 s): a trigger "Attack" leads there, exit time
    /// back.
    void WriteIdleAttack();

    /// A new rig playing the controller at `controllerPath`.
    Rig MakeRig(const std::string& controllerPath, const std::string& name = "Enemy");
    /// Lines logged at `level` that contain `fragment`.
    size_t Logged(engine::LogLevel level, std::string_view fragment) const;

    engine::testing::TempDirectory assets_;
};

}  // namespace animtest
