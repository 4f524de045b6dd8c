#include <gmock/gmock.h>

#include "core/EndGameUIController.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "platform/data/Reflection.h"
#include "platform/object/CodeSceneLoader.h"
#include "platform/ui/Slider.h"
#include "support/WorldFixture.h"

namespace {

using ScreensTest = engine::testing::WorldFixture;

TEST_F(ScreensTest, BothEndPanelsShowWhenTheGameIsLostAndWon) {
    engine::World::LifecycleBatch load(GetWorld(), engine::World::LifecycleBatch::Order::ExecutionOrder);
    auto& manager = Create("GameManager").AddComponent<GameManager>();
    engine::SceneObject& fail = Create("Fail");
    engine::SceneObject& completed = Create("Completed");
    engine::SceneObject& screens = Create("Screens");
    auto& end = screens.AddComponent<EndGameUIController>();
    load.Close();
    // Ids of this world's objects are the references a file would hold.
    engine::ReadContext context(&GetWorld(), "test");
    context.MapId(1, fail);
    context.MapId(2, completed);
    const engine::TypeInfo& type = engine::TypeRegistry::Global().Add<EndGameUIController>();
    ASSERT_TRUE(type.FindField("fail")->read(&end, 1, context));
    ASSERT_TRUE(type.FindField("completed")->read(&end, 2, context));

    StepFrames(1);
    EXPECT_FALSE(fail.ActiveSelf());
    EXPECT_FALSE(completed.ActiveSelf());
    manager.OnGameLost.Invoke();
    manager.OnGameWon.Invoke();
    EXPECT_TRUE(fail.ActiveSelf());
    EXPECT_TRUE(completed.ActiveSelf());
}

TEST_F(ScreensTest, TheLoadingSliderIsFullAtNinetyPercentAndTheRoutineEndsWithTheLoad) {
    auto loader = std::make_unique<engine::CodeSceneLoader>();
    loader->Register("Next", [](engine::World& world, engine::Scene& scene, std::string&) {
        world.CreateSceneObject("next content", &scene);
        return true;
    });
    GetWorld().SetSceneLoader(std::move(loader));
    GetWorld().SetSceneList({{"Next", ""}});
    engine::SceneObject& screen = Create("Loading Screen");
    screen.SetActive(false);
    auto& slider = Create("Slider").AddComponent<engine::Slider>();
    auto& levelLoader = Create("Loader").AddComponent<LevelLoader>();
    // Kept across the load so that the last frame of the loading routine can be seen.
    for (engine::SceneObject* kept : {&screen, &slider.GetSceneObject(), &levelLoader.GetSceneObject()}) {
        GetWorld().DontDestroyOnLoad(*kept);
    }
    levelLoader.loadingScreen = &screen;
    levelLoader.slider = &slider;
    levelLoader.listIndex = 0;
    StepFrames(1);  // the loading starts before the first frame and is prepared at its end: progress 0.9
    EXPECT_TRUE(screen.ActiveSelf());
    EXPECT_FLOAT_EQ(slider.value, 0);
    StepFrames(1);  // the routine sees 0.9, a full slider; then the scene activates
    EXPECT_FLOAT_EQ(slider.value, 1);
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Next");
    StepFrames(1);
    EXPECT_EQ(GetWorld().Routines().Count(), 0u) << "the routine ends once the load is done";
}

}  // namespace
