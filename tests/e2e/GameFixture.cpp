/*
 * Boots the shipped game inside a test and plays it through scripted input. StartGame loads the
 * project settings and scene 0; after that the helpers write taps and drags as scripts, which Play
 * turns into an input source, and step frames to let them act. Objects are looked up by name in
 * the current world, so pointers to them must not be kept across a restart.
 */
#include "GameFixture.h"

#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/GameLevelsController.h"
#include "core/InputController.h"
#include "economy/idle/IdleManager.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "resources/ResourceStackController.h"
#include "types/AllTypes.h"

namespace e2e {

GameFixture::GameFixture() { StartGame(); }

// The override is static and would otherwise carry over into the next test, also when a failed
// ASSERT left this one early.
GameFixture::~GameFixture() { GameLevelsController::runLevelOverride.reset(); }

void GameFixture::StartOnLevel(int index) {
    GameLevelsController::runLevelOverride = index;
    RestartWorld();
    StartGame();
}

void GameFixture::StartGame() {
    RegisterAllTypes();
    engine::UiSystem::Of(GetWorld());
    std::string error;
    // A failed ASSERT returns from StartGame only; its caller runs on.
    ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
    ASSERT_TRUE(GetWorld().LoadSceneNow(0, &error)) << error;
    StepFrames(1);
}

void GameFixture::Play(const std::string& script) {
    const uint64_t start = GetWorld().GetTime().frameCount + 1;
    std::istringstream lines(script);
    std::string shifted;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        // At frameCount 100, "20 drag ..." becomes "121 drag ...". A line that is not empty must
        // hold a number followed by a space.
        shifted += std::to_string(start + std::stoull(line.substr(0, space))) + line.substr(space) + "\n";
    }
    auto parsed = engine::InputScript::Parse(shifted);
    ASSERT_TRUE(parsed.script) << parsed.error;
    GetWorld().SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*parsed.script)));
}

engine::SceneObject* GameFixture::Find(const std::string& objectName) {
    std::vector<engine::Transform*> all;
    // The true takes in inactive objects, so a hidden one can be found and switched back on. The
    // first match wins.
    GetWorld().FindObjectsOfType(all, true);
    for (engine::Transform* transform : all) {
        if (transform->Name() == objectName) return &transform->GetSceneObject();
    }
    return nullptr;
}

glm::vec2 GameFixture::ButtonCentre(const std::string& objectName) {
    engine::SceneObject* object = Find(objectName);
    EXPECT_NE(object, nullptr) << objectName;
    const engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

void GameFixture::TapStart() {
    const glm::vec2 start = ButtonCentre("Start Button");
    Play(fmt::format("0 tap {} {}\n", start.x, start.y));
    StepFrames(3);
    ASSERT_TRUE(Manager().gameStarted());
}

void GameFixture::DriveTo(double percent) {
    // Stops silently after 1800 frames or when the player dies, so callers check for themselves
    // how far they got.
    for (int frame = 0; frame < 60 * 30 && Follower().Percent() < percent && Player().IsAlive(); ++frame)
        StepFrames(1);
}

void GameFixture::SteerTo(float lane) {
    const float sensibility = InputController::Instance()->inputSensibility;
    // The drag is relative to the lane last asked for, not to a measured position. With a
    // sensibility of 1, going from 0 to -1.8 takes -270 pixels, a drag from x 270 to x 0.
    const float pixels = (lane - lane_) * 150 / sensibility;
    lane_ = lane;
    Play(fmt::format("0 drag 270 480 {} 480 10\n", 270 + pixels));
    // Two frames more than the drag's ten, so it is over before the next script.
    StepFrames(12);
}

float GameFixture::Bricks() { return IdleFramework::IdleManager::Instance()->GetCurrency("stone")->Amount(); }

int GameFixture::Stacked() {
    int count = 0;
    for (const char* pile : {"Pile 1", "Pile 2", "Pile 3"})
        count += Find(pile)->GetComponent<ResourceStackController>()->Count();
    return count;
}

bool GameFixture::IsShown(const std::string& objectName) {
    engine::SceneObject* object = Find(objectName);
    // An object that does not exist counts as not shown, just like a hidden one.
    return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace e2e
