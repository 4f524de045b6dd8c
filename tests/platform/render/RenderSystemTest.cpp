/*
 * Checks the render system in two settings: without a graphics context, where frames still run and
 * problems are logged, and with an off-screen driver, where drawn pixels and draw statistics are
 * read back. The graphics tests share a camera, a cube mesh and a red unlit material from their
 * fixture; they place objects, step a frame and then look at Stats or PixelAt. Both describe the
 * last frame stepped, so a change to the world needs another StepFrames before it can be observed.
 */
#include <gmock/gmock.h>

#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/GraphicsFixture.h"

namespace engine::testing {
namespace {

// Without graphics: what game code and a headless run rely on.
class RenderSystemTest : public WorldFixture {};

TEST_F(RenderSystemTest, WithoutGraphicsFramesRunAndAScreenshotIsReportedAsNotTaken) {
    RenderSystem& render = RenderSystem::Of(GetWorld());
    EXPECT_EQ(&RenderSystem::Of(GetWorld()), &render);
    EXPECT_EQ(&RenderSettings::Of(GetWorld()), &render.Settings());
    const auto file = directory_.Path() / "shot.png";
    // Asks for frame 2, so the first step must leave the log empty and the second must report the
    // missing picture.
    render.ScheduleScreenshot({file, 2});
    render.Overlay().DrawRect({0, 0, 10, 10}, {1, 1, 1, 1});
    StepFrames(1);
    EXPECT_TRUE(render.Overlay().Empty()) << "the overlay is for one frame";
    EXPECT_TRUE(log_.Lines().empty());
    StepFrames(1);
    EXPECT_TRUE(log_.Contains("frame 2 was not drawn (no graphics context), so '" + file.string() +
                              "' was not written"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RenderSystemTest, AScreenshotFrameThatNeverComesIsReportedAtShutDown) {
    RenderSystem::Of(GetWorld()).ScheduleScreenshot({"late.png", 50});
    StepFrames(3);
    // Destroying the world ends the run and triggers the report. Nothing obtained from GetWorld
    // may be used after this; the log belongs to the fixture and is still there.
    world_.reset();
    EXPECT_TRUE(log_.Contains("the run ended before frame 50, so 'late.png' was not written"));
}

TEST_F(RenderSystemTest, F3TogglesTheDebugOverlayWhichCountsTheWorld) {
    // F3 goes down on frame 2, up on frame 3 and down again on frame 5. The overlay is therefore
    // hidden after frame 1, visible after 2 and hidden again after 5; holding the key doesn't
    // toggle it again.
    InputScriptResult script = InputScript::Parse("2 key F3\n3 keyup F3\n5 key F3\n");
    // Must stop the test on failure, because the next statement moves the script out of the
    // result.
    ASSERT_TRUE(script.script) << script.error;
    GetWorld().SetInputSource(std::make_unique<ScriptInputSource>(std::move(*script.script)));
    DebugOverlay& overlay = RenderSystem::Of(GetWorld()).Debug();
    Create("a");
    Create("b");
    StepFrames(1);
    EXPECT_FALSE(overlay.visible);
    StepFrames(1);
    EXPECT_TRUE(overlay.visible);
    RenderStats stats;
    stats.drawCalls = 7;
    // The draw count comes from the stats passed in, here a made-up 7, while the object count
    // comes from the world. A frame of 1/60 s is 16.7 ms.
    const std::string text = overlay.Text(GetWorld(), stats);
    EXPECT_THAT(text, ::testing::HasSubstr("frame 16.7 ms (60 fps)"));
    EXPECT_THAT(text, ::testing::HasSubstr("objects 2"));
    EXPECT_THAT(text, ::testing::HasSubstr("draws 7"));
    StepFrames(3);
    EXPECT_FALSE(overlay.visible);
}

// With graphics through the off-screen driver.
class RenderGraphicsTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the
        // setup below would go on with no graphics.
        if (IsSkipped()) return;
        SceneObject& eye = Create("camera");
        eye.GetTransform().SetPosition({0, 0, -5});
        camera_ = &eye.AddComponent<Camera>();
        camera_->backgroundColor = {0, 0, 0, 1};
        MeshPrimitives::Box(cube_);
        material_.SetShader(Shaders::Unlit);  // flat colour, so pixels can be compared exactly
        material_.SetMainColor({1, 0, 0, 1});
    }

    // Creates an object that shares the fixture's mesh and material. Returning the renderer lets a
    // test swap the material, move the object or change its layer before the next frame.
    MeshRenderer& Cube(glm::vec3 position) {
        SceneObject& object = Create("cube");
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetSharedMesh(&cube_);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(&material_);
        return renderer;
    }
    // Projects a world point with the camera's current pose and reads that pixel from the last
    // frame. Screen y counts up from the bottom and image rows count down from the top, so screen
    // y 0 becomes row kHeight - 1. The point must be in view, and after moving the camera a frame
    // has to be stepped first.
    Rgba PixelAt(glm::vec3 world) {
        const glm::vec3 screen = camera_->WorldToScreenPoint(world);
        return Pixel(Frame(), static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }

    Camera* camera_ = nullptr;
    // Initialised while the fixture is being constructed, before SetUp, so the world must already
    // exist by then.
    Mesh& cube_ = GetWorld().CreateAsset<Mesh>("cube");
    Material& material_ = GetWorld().CreateAsset<Material>("red");
};

TEST_F(RenderGraphicsTest, AMeshIsUploadedOnceAndAgainOnlyAfterItChanges) {
    Cube({-1, 0, 0});
    Cube({1, 0, 0});
    StepFrames(1);
    EXPECT_EQ(Render().Stats().meshUploads, 1u) << "two renderers, one shared mesh";
    EXPECT_EQ(Render().Stats().meshes, 2u);
    StepFrames(1);
    EXPECT_EQ(Render().Stats().meshUploads, 0u);
    // One colour per vertex. The unlit shader multiplies it by the red material: 0.5 * 255 is
    // 127.5, hence about 128 in the red channel.
    cube_.SetColors(std::vector<Color>(cube_.Vertices().size(), Color{0.5f, 1, 1, 1}));
    StepFrames(1);
    EXPECT_EQ(Render().Stats().meshUploads, 1u);
    EXPECT_NEAR(PixelAt({1, 0, 0}).r, 128, 1) << "the new vertex colours reached the GPU";
}

TEST_F(RenderGraphicsTest, AnInstanceColoursOnlyItsOwnObject) {
    Cube({-1.2f, 0, 0});
    MeshRenderer& changed = Cube({1.2f, 0, 0});
    // GetMaterial gives this renderer a material of its own, unlike SetSharedMaterial; writing to
    // the shared one would turn both cubes blue.
    changed.GetMaterial().SetMainColor({0, 0, 1, 1});
    StepFrames(1);
    EXPECT_EQ(PixelAt({-1.2f, 0, 0}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt({1.2f, 0, 0}), (Rgba{0, 0, 255, 255}));
}

// Opaque draws are grouped by material and mesh: each group is one instanced draw, every copy in its own place.
TEST_F(RenderGraphicsTest, OpaqueCopiesOfOneMeshAndMaterialGoOutAsOneDrawEachInItsPlace) {
    Create("sun").AddComponent<Light>().GetTransform().SetEulerAngles({30, 20, 0});
    Material& red = GetWorld().CreateAsset<Material>("lit red");
    red.SetMainColor({1, 0, 0, 1});
    Material& blue = GetWorld().CreateAsset<Material>("lit blue");
    blue.SetMainColor({0, 0, 1, 1});
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 6; ++i) {
        // Centres run from x = -2.25 to 2.25 in steps of 0.9, alternating red and blue, so copies
        // of one material are never neighbours and each draw has to place three separate cubes.
        cubes.push_back(&Cube({static_cast<float>(i) * 0.9f - 2.25f, 0, 4}));
        cubes.back()->GetTransform().SetLocalScale(glm::vec3(0.5f));
        cubes.back()->SetSharedMaterial(i % 2 == 0 ? &red : &blue);
    }
    StepFrames(1);
    EXPECT_EQ(Render().Stats().drawCalls, 2u);
    // A box has six faces of two triangles, so 12 for each of the six cubes and 72 in all.
    EXPECT_EQ(Render().Stats().triangles, 6u * 12u);
    // Reads positions from the transforms on each call, so the same check works again after a cube
    // has moved. Lighting changes the brightness, so the cube's own channel only has to exceed 60,
    // while the channel its material lacks stays exactly 0.
    const auto expectColours = [&] {
        for (size_t i = 0; i < cubes.size(); ++i) {
            const Rgba pixel = PixelAt(cubes[i]->GetTransform().Position());
            const bool isRed = i % 2 == 0;
            EXPECT_GT(isRed ? pixel.r : pixel.b, 60) << "cube " << i;
            EXPECT_EQ(isRed ? pixel.b : pixel.r, 0) << "cube " << i;
            // 0.45 is half the spacing, the midpoint between two cubes, where a copy that was
            // misplaced or drawn too large would cover the black background.
            const Rgba gap = PixelAt(cubes[i]->GetTransform().Position() + glm::vec3(0.45f, 0, 0));
            EXPECT_EQ(gap, (Rgba{0, 0, 0, 255})) << "beside cube " << i;
        }
    };
    expectColours();
    cubes[2]->GetTransform().SetPosition({0, 1.5f, 4});
    StepFrames(1);
    EXPECT_EQ(PixelAt({0, 1.5f, 4}).r, PixelAt(cubes[0]->GetTransform().Position()).r) << "moved with the next frame";
    expectColours();
}

// Blended copies keep their back-to-front order: only neighbours in that order share a draw.
TEST_F(RenderGraphicsTest, BlendedCopiesAreDrawnFarthestFirstAcrossMaterials) {
    Material& green = GetWorld().CreateAsset<Material>("green");
    green.SetShader(Shaders::Unlit);
    // An alpha below 1 makes the material blended, which takes these cubes out of the grouping
    // used for opaque ones.
    green.SetMainColor({0, 1, 0, 0.5f});
    material_.SetMainColor({1, 0, 0, 0.5f});
    Cube({0, 0, 4});
    Cube({0, 0, 2}).SetSharedMaterial(&green);
    Cube({0, 0, 0});
    Cube({0, 0, -1});
    StepFrames(1);
    EXPECT_EQ(Render().Stats().drawCalls, 3u) << "red, green, then the two nearest reds together";
    // Over black: red halfway, green halfway over that, then red halfway twice.
    const Rgba pixel = PixelAt({0, 0, -1.5f});
    // Red goes 127.5, 63.75, 159.4, 207.2 over the four layers, and green goes 0, 127.5, 63.75,
    // 31.9. Any other order of the colours would end in different values.
    EXPECT_NEAR(pixel.r, 207, 2);
    EXPECT_NEAR(pixel.g, 32, 2);
    EXPECT_EQ(pixel.b, 0);
}

TEST_F(RenderGraphicsTest, ObjectsOutOfViewOrOnAHiddenLayerAreNotDrawn) {
    Cube({0, 0, -10});  // behind the camera
    MeshRenderer& hidden = Cube({0, 0, 0});
    hidden.GetSceneObject().SetLayer(5);
    // Clears bit 5 and leaves the other layers visible, so the cube in front of the camera is left
    // out because of its layer alone.
    camera_->cullingMask = ~(1u << 5);
    StepFrames(1);
    EXPECT_EQ(Render().Stats().meshes, 0u);
    EXPECT_EQ(PixelAt({0, 0, 0}), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderGraphicsTest, OffScreenOnlyTheScheduledFrameIsDrawn) {
    Cube({0, 0, 0});
    const auto file = directory_.Path() / "frame.png";
    Render().ScheduleScreenshot({file, 3});
    StepFrames(2);
    EXPECT_EQ(Render().Stats().meshes, 0u) << "nobody sees the frames before the capture";
    StepFrames(1);
    EXPECT_EQ(Render().Stats().meshes, 1u);
    Image saved;
    ASSERT_TRUE(Image::Load(file, saved));
    EXPECT_EQ(saved.pixels, Frame().pixels);
}

TEST_F(RenderGraphicsTest, TheScheduledFrameIsSavedAsAPngAndCanEndTheRun) {
    Cube({0, 0, 0});
    const auto file = directory_.Path() / "frame.png";
    // The third value asks for the run to end after the capture, seen below as quitRequested.
    Render().ScheduleScreenshot({file, 2, true});
    StepFrames(1);
    EXPECT_FALSE(std::filesystem::exists(file));
    StepFrames(1);
    Image saved;
    ASSERT_TRUE(Image::Load(file, saved));
    EXPECT_EQ(saved.pixels, Frame().pixels);
    EXPECT_TRUE(GetWorld().GetApplication().quitRequested);
    EXPECT_TRUE(log_.Contains("screenshot of frame 2 written to '" + file.string() + "'"));
}

TEST_F(RenderGraphicsTest, ImagesShowTheirTopRowAtTheTop) {
    Texture& texture = GetWorld().CreateAsset<Texture>("flag");
    // Rows from the top, as image files store them: red over blue.
    texture.SetPixels({1, 2, 4, {255, 0, 0, 255, 0, 0, 255, 255}});
    // Has to be drawn before the step, since the overlay is emptied with each frame.
    Render().Overlay().DrawImage({0, 0, kWidth, kHeight}, &texture);
    StepFrames(1);
    const Image frame = Frame();
    EXPECT_EQ(Pixel(frame, kWidth / 2, 2), (Rgba{255, 0, 0, 255}));
    // Row kHeight - 3 is as far from the bottom as row 2 is from the top. Both are well away from
    // the middle, where the two colours meet.
    EXPECT_EQ(Pixel(frame, kWidth / 2, kHeight - 3), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderGraphicsTest, TheVisibleDebugOverlayDarkensTheTopLeftCorner) {
    camera_->backgroundColor = {1, 1, 1, 1};
    StepFrames(1);
    EXPECT_EQ(Pixel(Frame(), 12, 12), (Rgba{255, 255, 255, 255}));
    Render().Debug().visible = true;
    StepFrames(1);
    const Rgba corner = Pixel(Frame(), 10, 10);
    EXPECT_LT(corner.r, 140);
    EXPECT_EQ(corner.a, 255);
}

// The sun straight overhead and a block above a lit floor: the floor under the block is in its shadow.
TEST_F(RenderGraphicsTest, TheSunShadowsWhatLitOpaqueCastersCoverUnlessCastingOrShadowsAreOff) {
    camera_->GetTransform().SetPosition({0, 6, -6});
    // From (0, 6, -6) the line of sight to the origin passes y = 2 at z = -2, in front of the
    // block, so the camera sees the floor beneath it.
    camera_->GetTransform().LookAt({0, 0, 0});
    Light& sun = Create("sun").AddComponent<Light>();
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    Material& lit = GetWorld().CreateAsset<Material>("lit");
    Mesh& floor = GetWorld().CreateAsset<Mesh>("floor");
    MeshPrimitives::Plane(floor, {10, 10});
    SceneObject& ground = Create("floor");
    ground.AddComponent<MeshFilter>().SetSharedMesh(&floor);
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(&lit);
    MeshRenderer& block = Cube({0, 2, 0});
    block.SetSharedMaterial(&lit);
    Cube({3, 1, 3});  // unlit: an effect, which casts nothing

    StepFrames(1);
    EXPECT_EQ(Render().Stats().shadowDrawCalls, 2u) << "the floor and the block";
    const int shaded = PixelAt({0, 0, 0}).g;
    // Two units to the side of the block, in full sun. The value is kept as the reference for the
    // origin once the shadow is gone.
    const int open = PixelAt({2, 0, 0}).g;
    EXPECT_LT(shaded, open - 40) << "the floor under the block is in its shadow";

    block.castShadows = false;
    StepFrames(1);
    EXPECT_EQ(Render().Stats().shadowDrawCalls, 1u);
    EXPECT_NEAR(PixelAt({0, 0, 0}).g, open, 2);

    // Casting is switched back on first, so that the zero below can only come from the sun's own
    // setting.
    block.castShadows = true;
    sun.shadows = false;
    StepFrames(1);
    EXPECT_EQ(Render().Stats().shadowDrawCalls, 0u);
    EXPECT_NEAR(PixelAt({0, 0, 0}).g, open, 2);
}

}  // namespace
}  // namespace engine::testing
