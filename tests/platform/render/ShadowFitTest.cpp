/*
 * Checks the projection that FitShadowProjection makes for a camera, a sun direction, a shadow
 * distance and a map resolution. It must contain the whole view out to that distance, and it must
 * stay steady: a fixed texel size when the camera turns and whole-texel shifts when it moves,
 * since fractional shifts make shadow edges crawl.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/ShadowFit.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

constexpr int kResolution = 1024;
constexpr float kDistance = 40;
const glm::vec3 kSun = glm::normalize(glm::vec3(-0.4f, -0.8f, 0.5f));

class ShadowFitTest : public WorldFixture {
  protected:
    ShadowFitTest() {
        // The screen size gives the camera its aspect ratio, here a 540 by 960 portrait, and the
        // corner points in the first test use the same numbers.
        GetWorld().GetApplication().screenWidth = 540;
        GetWorld().GetApplication().screenHeight = 960;
        camera.fieldOfView = 58;
    }

    ShadowProjection FitAt(glm::vec3 position, glm::vec3 degrees) {
        camera.GetTransform().SetPosition(position);
        camera.GetTransform().SetEulerAngles(degrees);
        return FitShadowProjection(camera, kSun, kDistance, kResolution);
    }

    // A world point in texels of the map.
    static glm::vec2 Texel(const ShadowProjection& fit, glm::vec3 point) {
        const glm::vec4 clip = fit.viewProjection * glm::vec4(point, 1);
        // Maps clip coordinates from -1..1 to 0..1024, so a clip value of 0 is texel 512. There is
        // no division by w, which holds for a parallel projection, where w stays 1.
        return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(kResolution);
    }

    Camera& camera = Create("camera").AddComponent<Camera>();
};

TEST_F(ShadowFitTest, TheMapHoldsTheViewOutToTheShadowDistanceFromEveryPose) {
    const glm::vec3 poses[][2] = {
        {{0, 10, -12}, {25, 0, 0}}, {{30, 4, 80}, {10, 135, 0}}, {{-5, 40, 3}, {89, 20, 0}}};
    for (const auto& pose : poses) {
        const ShadowProjection fit = FitAt(pose[0], pose[1]);
        const float near = camera.nearClipPlane;
        // Four screen corners at the near plane and at the shadow distance bound the view; if
        // these eight points fit into the map's box, so does everything between them.
        for (const float depth : {near, kDistance}) {
            for (const glm::vec2 corner :
                 {glm::vec2(0, 0), glm::vec2(540, 0), glm::vec2(0, 960), glm::vec2(540, 960)}) {
                const glm::vec4 clip =
                    fit.viewProjection * glm::vec4(camera.ScreenToWorldPoint({corner, depth}), 1);
                EXPECT_LE(std::abs(clip.x), 1.0f);
                EXPECT_LE(std::abs(clip.y), 1.0f);
                EXPECT_LE(std::abs(clip.z), 1.0f) << "inside the depth range too";
            }
        }
    }
}

TEST_F(ShadowFitTest, TurningKeepsTheTexelSizeAndMovingShiftsTheMapByWholeTexels) {
    const ShadowProjection ahead = FitAt({0, 10, -12}, {25, 0, 0});
    const ShadowProjection turned = FitAt({0, 10, -12}, {40, 70, 0});
    EXPECT_EQ(turned.texelSize, ahead.texelSize)
        << "the covered area keeps its size however the camera turns";

    const glm::vec3 mark(3, 0, 20);
    const glm::vec2 before = Texel(FitAt({0, 10, -12}, {25, 0, 0}), mark);
    for (const float step : {0.013f, 0.21f, 1.7f}) {
        // Moves along x and three times as far along z, and follows one fixed world point. Its
        // shift in the map must be a whole number on both axes, within 0.002 texels for rounding.
        const glm::vec2 after = Texel(FitAt({step, 10, -12 + step * 3}, {25, 0, 0}), mark);
        const glm::vec2 shift = after - before;
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-3f) << "a step of " << step;
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-3f) << "a step of " << step;
    }
}

}  // namespace
}  // namespace engine::testing
