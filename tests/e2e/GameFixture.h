#pragma once

#include <string>

#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "platform/path/SplineFollower.h"
#include "support/WorldFixture.h"

namespace e2e {

/// The real game: the shipped assets, the game scene, input from a script.
class GameFixture : public engine::testing::WorldFixture {
protected:
    GameFixture();
    ~GameFixture() override;
    /// Restarts the engine on level `index` of the level list, as a saved game that had reached it would.
    void StartOnLevel(int index);
    /// Loads the game scene as the executable does; the engine restart of RestartWorld needs it again.
    void StartGame();
    /// Replays a script whose frame numbers count from the next frame.
    void Play(const std::string& script);
    /// Screen position of a button's centre, in pixels.
    glm::vec2 ButtonCentre(const std::string& objectName);
    bool IsShown(const std::string& objectName);
    /// Taps the start button and lets the game begin.
    void TapStart();
    /// Drives on until the vehicle is `percent` along the road.
    void DriveTo(double percent);
    /// Drags across the screen so that the vehicle rides `lane` units right of the road's centre.
    void SteerTo(float lane);
    engine::SceneObject* Find(const std::string& objectName);
    /// The run's bricks, the "stone" currency.
    static float Bricks();
    /// Bricks sitting on the vehicle's piles.
    int Stacked();

    GameManager& Manager() { return *GameManager::Instance(); }
    PlayerController& Player() { return *Manager().player; }
    engine::SplineFollower& Follower() { return *Player().GetComponent<engine::SplineFollower>(); }

  private:
    float lane_ = 0;
};

}  // namespace e2e
