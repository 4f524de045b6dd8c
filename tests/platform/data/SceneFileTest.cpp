#include <gmock/gmock.h>

#include "DataTestFixture.h"
#include "DataTypes.h"
#include "platform/object/Layers.h"

namespace datatest {
namespace {

class SceneFileTest : public DataTestFixture {
protected:
    SceneFileTest() {
        WriteAsset("layers.json", R"({"layers": {"0": "Default", "5": "UI", "8": "Tile"}})");
        WriteAsset("scenes.json", R"({"scenes": ["scenes/Loading.scene.json", "scenes/Game.scene.json"]})");
        WriteAsset("scenes/Loading.scene.json", R"({"objects": []})");
        WriteAsset("scenes/Game.scene.json", R"({"objects": [
          {"id": 1, "name": "Ground", "layer": "Tile", "tag": "Floor", "components": [{"type": "datatest::Door"}]}]})");
    }
    ~SceneFileTest() override { engine::Layers::ResetNames(); }
};

TEST_F(SceneFileTest, ProjectSettingsGiveLayerNamesAndScenesByBuildIndex) {
    std::string error;
    ASSERT_TRUE(engine::LoadProjectSettings(GetWorld(), error)) << error;
    EXPECT_EQ(engine::Layers::NameToLayer("Tile"), 8);
    ASSERT_EQ(GetWorld().SceneList().size(), 2u);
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
    WriteAsset("scenes/Game.scene.json", R"({"objects": [{"id": 1, "components": [{"type": "Missing"}]}]})");
    Create("kept");
    EXPECT_FALSE(GetWorld().LoadSceneNow(1, &error));
    EXPECT_EQ(error, "scenes/Game.scene.json: /objects/0/components/0/type: unknown component type 'Missing'");
    EXPECT_EQ(GetWorld().SceneObjectCount(), 1u);
}

}  // namespace
}  // namespace datatest
