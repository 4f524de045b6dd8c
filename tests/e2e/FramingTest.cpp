#include <gmock/gmock.h>

#include <algorithm>

#include <fmt/format.h>

#include "GameFixture.h"
#include "core/GameLevelsController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace e2e {
namespace {

struct Framing {
    int level;
    /// Where the steering drag ends: at a screen edge, the steer is at its bound.
    float dragTo;
};

void PrintTo(const Framing& framing, std::ostream* out) {
    *out << "level " << framing.level << (framing.dragTo > 270 ? " steered right" : " steered left");
}

// The runner's drawn parts on screen, in pixels: min corner in xy, max corner in zw.
glm::vec4 ScreenBox(const engine::Camera& camera, const engine::Transform& runner) {
    glm::vec4 box(1e9f, 1e9f, -1e9f, -1e9f);
    std::vector<engine::MeshRenderer*> parts;
    runner.GetSceneObject().GetComponentsInChildren(parts);
    for (const engine::MeshRenderer* part : parts) {
        const engine::Mesh* mesh = part->GetComponent<engine::MeshFilter>()->SharedMesh();
        const engine::Bounds bounds =
            mesh->GetBounds().Transformed(part->GetTransform().LocalToWorldMatrix());
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const glm::vec3 screen = camera.WorldToScreenPoint(bounds.center + sign * bounds.extents);
            EXPECT_GT(screen.z, camera.nearClipPlane) << "a part of the runner is behind the camera";
            box = {glm::min(glm::vec2(box), glm::vec2(screen)),
                   glm::max(glm::vec2(box.z, box.w), glm::vec2(screen))};
        }
    }
    return box;
}

class FramingTest : public GameFixture, public ::testing::WithParamInterface<Framing> {
  protected:
    void SetUp() override {
        GameLevelsController::runLevelOverride = GetParam().level;
        RestartWorld();
        StartGame();
        // Strong enough that no gate on either side ends the run before the finish.
        Player().AddPower(1e6f);
    }
    void TearDown() override {
        GameLevelsController::runLevelOverride.reset();
        GameFixture::TearDown();
    }
};

// Every frame from the start to the finish, at full steer all the way: the whole runner stays on screen, in
// its lower part, and neither it nor the camera ever jumps from one frame to the next.
TEST_P(FramingTest, TheRunnerStaysWhollyOnScreenInEveryCurveAtFullSteer) {
    const glm::vec2 start = ButtonCentre("Start Button");
    Play(fmt::format("0 tap {} {}\n10 drag 270 480 {} 480 20\n", start.x, start.y, GetParam().dragTo));
    const glm::vec2 screen(GetWorld().GetApplication().screenWidth, GetWorld().GetApplication().screenHeight);
    glm::vec2 lastCentre(-1);
    glm::vec3 lastRunner = Player().GetTransform().Position();
    glm::vec3 lastEye = engine::Camera::Main(GetWorld())->GetTransform().Position();
    float widestSteer = 0;
    for (int frame = 0; frame < 60 * 40 && !Manager().isfighting; ++frame) {
        widestSteer = std::max(widestSteer, std::abs(Follower().offsetModifier.keys[0].offset.x));
        StepFrames(1);
        const engine::Camera* camera = engine::Camera::Main(GetWorld());
        ASSERT_NE(camera, nullptr);
        const glm::vec4 box = ScreenBox(*camera, Player().GetTransform());
        ASSERT_GE(box.x, 0) << "left edge cut at frame " << frame;
        ASSERT_GE(box.y, 0) << "bottom edge cut at frame " << frame;
        ASSERT_LE(box.z, screen.x) << "right edge cut at frame " << frame;
        ASSERT_LE(box.w, screen.y / 2) << "the runner rose out of the lower half at frame " << frame;
        const glm::vec2 centre = (glm::vec2(box) + glm::vec2(box.z, box.w)) / 2.0f;
        if (lastCentre.x >= 0) {
            ASSERT_LT(glm::distance(centre, lastCentre), 30) << "a jump on screen at frame " << frame;
        }
        const glm::vec3 runner = Player().GetTransform().Position();
        const glm::vec3 eye = camera->GetTransform().Position();
        ASSERT_LT(glm::distance(runner, lastRunner), 0.5f) << "the runner jumped at frame " << frame;
        ASSERT_LT(glm::distance(eye, lastEye), 0.5f) << "the camera jumped at frame " << frame;
        lastCentre = centre;
        lastRunner = runner;
        lastEye = eye;
    }
    EXPECT_TRUE(Manager().isfighting) << "the road was driven to its end, where the boss fight starts";
    EXPECT_NEAR(widestSteer, 2.3f, 1e-4f) << "at full steer";
    StepFrames(2);
    EXPECT_EQ(Follower().offsetModifier.keys[0].offset.x, 0) << "the fight is fought from the road's centre";
}

INSTANTIATE_TEST_SUITE_P(EveryLevelBothWays, FramingTest,
                         ::testing::Values(Framing{0, 0}, Framing{0, 540}, Framing{1, 0}, Framing{1, 540},
                                           Framing{2, 0}, Framing{2, 540}));

}  // namespace
}  // namespace e2e
