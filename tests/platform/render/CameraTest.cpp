/*
 * Checks the camera's projection in both directions, its viewport and the choice of the main
 * camera. Most expectations rest on one setup: a camera at z = -10 looking along +z, so the origin
 * lies at depth 10 in the middle of the screen. Screen points carry that depth in z, which lets
 * them be turned back into world points.
 */
#include <gmock/gmock.h>

#include "platform/render/Camera.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

class CameraTest : public WorldFixture {
protected:
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    // 540 x 960 portrait screen by default; the camera sits 10 units behind the origin looking along +z.
    Camera& MakeCamera(std::string name = "camera") {
        SceneObject& object = Create(std::move(name));
        object.GetTransform().SetPosition({0, 0, -10});
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, TheWorldProjectsLeftHandedWithTheVerticalFieldOfViewSpanningTheScreen) {
    Camera& camera = MakeCamera();
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {270, 480, 10});
    // Half of a 60 degree field of view, at depth 10: tan(30°) * 10 is about 5.77 units up, which
    // lands on y = 960, so screen y grows upward. Sideways the reach shrinks by the aspect ratio,
    // to about 3.25 units.
    const float edge = std::tan(glm::radians(30.0f)) * 10;
    ExpectNear(camera.WorldToScreenPoint({0, edge, 0}), {270, 960, 10});
    ExpectNear(camera.WorldToScreenPoint({edge * 540.0f / 960.0f, 0, 0}), {540, 480, 10});
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0) << "behind the camera";
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldPointsTheyCameFrom) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({3, 8, -6});
    camera.GetTransform().SetEulerAngles({35, -20, 5});
    for (const glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(2, 1, 4), glm::vec3(-3, 0.5f, 10), glm::vec3(1, 6, 0)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
    }
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesThroughTheWorldPointSeenThere) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetEulerAngles({20, 10, 0});
    const glm::vec3 target(1.5f, -2, 6);
    const glm::vec3 screen = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // The dot product is the distance along the ray only because the direction has unit length. If
    // the ray misses the target, GetPoint gives merely the nearest point and the comparison fails.
    const float along = glm::dot(target - ray.origin, ray.direction);
    EXPECT_GT(along, 0);
    ExpectNear(ray.GetPoint(along), target);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // The tolerance is wide because a point on the near plane is farther from the camera the more
    // it is off-centre.
    EXPECT_NEAR(glm::distance(ray.origin, camera.GetTransform().Position()), camera.nearClipPlane, 0.2f);
}

TEST_F(CameraTest, TheViewportFollowsTheScreenSizeAndTheCameraRect) {
    Camera& camera = MakeCamera();
    GetWorld().GetApplication().screenWidth = 1280;
    GetWorld().GetApplication().screenHeight = 720;
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // The rect is in fractions of the screen: the right half starts at 0.5 * 1280 = 640 and is 640
    // wide, so its centre is at 640 + 320 = 960.
    camera.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(camera.PixelRect(), (Rect{640, 0, 640, 720}));
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {960, 360, 10});
    EXPECT_NEAR(camera.Aspect(), 640.0f / 720.0f, 1e-6f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(GetWorld()), nullptr);
    Camera& first = MakeCamera("first");
    Camera& tagged = MakeCamera("tagged");
    EXPECT_EQ(Camera::Main(GetWorld()), &first);
    tagged.GetSceneObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(GetWorld()), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(GetWorld()), &first);
    // An inactive object rules its camera out just as a disabled component does, and with `tagged`
    // still disabled none is left.
    first.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(GetWorld()), nullptr);
}

}  // namespace
}  // namespace engine::testing
