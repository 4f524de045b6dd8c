#include <gmock/gmock.h>

#include "core/CoreTypes.h"
#include "core/GameLevelsController.h"
#include "core/InputController.h"
#include "platform/data/Instantiate.h"
#include "support/AssetFixture.h"

namespace {

using ::testing::HasSubstr;

// Authored values that the game's code could not survive are refused when the file loads.
class AuthoredChecksTest : public engine::testing::AssetFixture {
  protected:
    AuthoredChecksTest() {
        RegisterCoreTypes();
        GetWorld().SetSceneLoader(std::make_unique<engine::FileSceneLoader>());
        GetWorld().SetSceneList({{"Game", "scenes/Game.scene.json"}});
    }
    /// Loads a scene of one object with one component; the error, or empty once it loaded.
    std::string LoadComponent(const std::string& type, const std::string& fields) {
        WriteAsset("scenes/Game.scene.json",
                   R"({"objects": [{"id": 1, "name": "Holder", "components": [{"type": ")" + type +
                       R"(", "fields": {)" + fields + "}}]}]}");
        std::string error;
        return GetWorld().LoadSceneNow(0, &error) ? std::string() : error;
    }
};

TEST_F(AuthoredChecksTest, ValuesTheCodeCannotUseAreRefusedNamingTheField) {
    struct Case {
        const char* type;
        const char* fields;
        const char* error;
    };
    const Case cases[] = {
        {"GameLevelsController", R"("forceLevelIndex": true, "desiredLevelIndex": -1)",
         "/objects/0/components/0/fields/desiredLevelIndex: must be 0 or more, found -1"},
        {"GameLevelsController", R"("desiredLevelIndex": -2147483648)",
         "/fields/desiredLevelIndex: must be 0 or more, found -2147483648"},
        {"InputController", R"("bounds": [2, -2])",
         "/objects/0/components/0/fields/bounds: the lower bound (x, 2) is above the upper bound (y, -2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string error = LoadComponent(c.type, c.fields);
        EXPECT_THAT(error, HasSubstr("scenes/Game.scene.json"));
        EXPECT_THAT(error, HasSubstr(c.error));
        EXPECT_EQ(GetWorld().FindObjectOfType<engine::Transform>(), nullptr) << "nothing of the file is left";
    }
}

TEST_F(AuthoredChecksTest, AcceptedValuesLoadAndSurviveACopy) {
    ASSERT_EQ(LoadComponent("InputController", R"("bounds": [-1.5, -1.5])"), "")
        << "equal bounds pin the value";
    ASSERT_EQ(LoadComponent("GameLevelsController", R"("desiredLevelIndex": 0, "loadOnAwake": false)"), "");
    ASSERT_EQ(LoadComponent("InputController", R"("bounds": [-3, 0.5])"), "");
    const InputController& original = *GetWorld().FindObjectOfType<InputController>();
    const InputController* copy = engine::Instantiation::Instantiate(GetWorld(), original.GetSceneObject())
                                      ->GetComponent<InputController>();
    EXPECT_EQ(copy->bounds, glm::vec2(-3, 0.5f));
}

}  // namespace
