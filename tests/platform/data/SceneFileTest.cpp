/*
 * Loads project settings and scenes from a small project written into the assets folder.
 * LoadProjectSettings reads layers.json and scenes.json and gives the world its scene list, after
 * which scenes are loaded by their position in that list. The failure tests replace or remove a
 * file and check the message, and one also checks that the current scene is kept.
 */
#include <gmock/gmock.h>

#include "DataTestFixture.h"
#include "DataTypes.h"
#include "platform/object/Layers.h"
#include "support/FileBytes.h"

namespace datatest {
namespace {

class SceneFileTest : public DataTestFixture {
protected:
    SceneFileTest() {
        // The keys are layer numbers written as strings, so "Tile" names layer 8.
        WriteAsset("layers.json", R"({"layers": {"0": "Default", "5": "UI", "8": "Tile"}})");
        // The position in the list is the build index: Loading is 0 and Game is 1.
        WriteAsset("scenes.json", R"({"scenes": ["scenes/Loading.scene.json", "scenes/Game.scene.json"]})");
        WriteAsset("scenes/Loading.scene.json", R"({"objects": []})");
        WriteAsset("scenes/Game.scene.json", R"({"objects": [
          {"id": 1, "name": "Ground", "layer": "Tile", "tag": "Floor", "components": [{"type": "datatest::Door"}]}]})");
    }
    // Layer names are shared by the whole program, so they are reset here to keep them from
    // reaching the next test.
    ~SceneFileTest() override { engine::Layers::ResetNames(); }
};

TEST_F(SceneFileTest, ProjectSettingsGiveLayerNamesAndScenesByBuildIndex) {
    std::string error;
    ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
    EXPECT_EQ(engine::Layers::NameToLayer("Tile"), 8);
    ASSERT_EQ(GetWorld().SceneList().size(), 2u);
    // The name comes from the path, without its folder and the .scene.json ending.
    EXPECT_EQ(GetWorld().SceneList()[1].name, "Game");
    ASSERT_TRUE(GetWorld().LoadScene(1));
    StepFrames(1);
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Game");
    ASSERT_EQ(GetWorld().ActiveScene().RootObjects().size(), 1u);
    const engine::SceneObject& ground = *GetWorld().ActiveScene().RootObjects()[0];
    EXPECT_EQ(ground.Layer(), 8);
    EXPECT_TRUE(ground.CompareTag("Floor"));
    EXPECT_NE(ground.GetComponent<Door>(), nullptr);
}

TEST_F(SceneFileTest, ABrokenSceneFileKeepsTheCurrentSceneAndNamesTheProblem) {
    std::string error;
    ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
    // Replaced after the settings are loaded, so the scene list is valid and the failure arises in
    // the scene file itself.
    WriteAsset("scenes/Game.scene.json", R"({"objects": [{"id": 1, "components": [{"type": "Missing"}]}]})");
    Create("kept");
    EXPECT_FALSE(GetWorld().LoadSceneNow(1, &error));
    EXPECT_EQ(error, "scenes/Game.scene.json: /objects/0/components/0/type: unknown component type 'Missing'");
    // The one object is the one created above; nothing from the broken file was added.
    EXPECT_EQ(GetWorld().SceneObjectCount(), 1u);
}

// In the second case the first entry is valid, so the place must be /scenes/1 and not the list as
// a whole.
TEST_F(SceneFileTest, SceneListErrorsNameTheListAndThePlace) {
    const struct {
        const char* list;
        const char* error;
    } cases[] = {
        {R"({"scenes": []})",
         "scenes.json: /scenes: the scene list names no scene; the game needs at least one"},
        {R"({"scenes": ["scenes/Game.scene.json", "../Game.scene.json"]})",
         "scenes.json: /scenes/1: asset path '../Game.scene.json' must be relative to the assets folder and "
         "stay "
         "inside it"},
    };
    for (const auto& c : cases) {
        WriteAsset("scenes.json", c.list);
        std::string error;
        EXPECT_FALSE(engine::LoadProjectSettings(GetWorld(), error)) << c.list;
        EXPECT_EQ(error, c.error);
    }
}

// Opening a pipe for reading waits until something writes to it; a scene in its place must fail at once.
TEST_F(SceneFileTest, APipeInPlaceOfASceneFileIsRefusedWithoutWaiting) {
    std::string error;
    ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
    const std::filesystem::path scene = Assets().Root() / "scenes/Game.scene.json";
    // The constructor wrote a regular file here, and a pipe cannot be created under a name already
    // in use.
    std::filesystem::remove(scene);
    ASSERT_TRUE(engine::testing::MakePipe(scene));
    EXPECT_FALSE(GetWorld().LoadSceneNow(1, &error));
    // Only the start and the end are compared; the text between them is left open.
    EXPECT_THAT(error, ::testing::StartsWith(
                           "scenes/Game.scene.json: missing or unreadable asset file (Cannot read"));
    EXPECT_THAT(error, ::testing::EndsWith("it is not a regular file)"));
}

}  // namespace
}  // namespace datatest
