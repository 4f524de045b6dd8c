/*
 * Writes the JSON assets and builds the objects that the animation tests run on, and counts the
 * log lines they leave. A test writes its clips first, then a controller that names them by path,
 * and then calls MakeRig, which loads that controller from the assets folder. The rig it gets back
 * holds references, so it must not be used once its object is gone.
 */
#include "AnimTestFixture.h"

#include <algorithm>

#include "platform/anim/AnimTypes.h"
#include "support/FileBytes.h"

namespace animtest {

AnimFixture::AnimFixture() {
    engine::RegisterAnimTypes();
    // Clips name their event methods as text, so Receiver has to be registered for its reflected
    // methods to be found.
    engine::TypeRegistry::Global().Add<Receiver>();
    Assets().SetRoot(assets_.Path());
}

void AnimFixture::WriteAsset(const std::string& path, std::string_view text) {
    // The path must be relative: joining an absolute one would drop the assets folder.
    const auto file = assets_.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    engine::testing::Spill(file, text);
}

void AnimFixture::WriteClip(const std::string& path, std::string_view fields) {
    WriteAsset(path, fmt::format(R"({{"type": "AnimationClip", "fields": {}}})", fields));
}

void AnimFixture::WriteController(const std::string& path, std::string_view fields) {
    WriteAsset(path, fmt::format(R"({{"type": "AnimatorController", "fields": {}}})", fields));
}

void AnimFixture::WriteIdleAttack() {
    WriteClip("clips/idle.asset.json", R"({"length": 1, "loop": true})");
    WriteClip("clips/attack.asset.json",
              R"({"length": 0.5, "events": [{"time": 0.25, "method": "AttackHit"}]})");
    // Idle is listed first and so is the state a new animator starts in. Exit time counts passes
    // of the clip, so 1 leaves Attack after 0.5 s.
    WriteController("controllers/enemy.asset.json", R"({
      "parameters": [{"name": "Attack", "type": "Trigger"}],
      "states": [{"name": "Idle", "clip": "clips/idle.asset.json"},
                 {"name": "Attack", "clip": "clips/attack.asset.json"}],
      "transitions": [
        {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
        {"from": "Attack", "to": "Idle", "exitTime": 1}]})");
}

Rig AnimFixture::MakeRig(const std::string& controllerPath, const std::string& name) {
    engine::SceneObject& object = Create(name);
    engine::SceneObject& body = Create("Body");
    engine::SceneObject& arm = Create("Arm");
    body.GetTransform().SetParent(&object.GetTransform(), false);
    arm.GetTransform().SetParent(&body.GetTransform(), false);
    auto& receiver = object.AddComponent<Receiver>();
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(&Load<engine::AnimatorController>(controllerPath));
    return {object, animator, receiver, body.GetTransform(), arm.GetTransform()};
}

// The level must match exactly: an error is not counted when warnings are asked for.
size_t AnimFixture::Logged(engine::LogLevel level, std::string_view fragment) const {
    const auto& lines = log_.Lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace animtest
