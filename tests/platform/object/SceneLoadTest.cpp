/*
 * Checks scene loading with scenes built by code instead of read from files. The fixture registers
 * one loader that succeeds and one that fails halfway, and lists them as scenes 0 and 1. Recorder
 * steps and the loaded event go into one log, so the tests can see the order of creation steps and
 * notification, and that a failed load leaves no trace.
 */
#include <gmock/gmock.h>

#include "platform/object/CodeSceneLoader.h"
#include "support/Recorder.h"
#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

class SceneLoadTest : public WorldFixture {
protected:
    SceneLoadTest() {
        auto loader = std::make_unique<CodeSceneLoader>();
        // Creates "late" before "manager" although the manager has the lower order, so creation
        // order and execution order give different logs.
        loader->Register("Level", [this](World& world, Scene& scene, std::string&) {
            world.CreateSceneObject("late", &scene).AddComponent<Recorder>(steps, 0);
            world.CreateSceneObject("manager", &scene).AddComponent<Recorder>(steps, -500);
            return true;
        });
        loader->Register("Broken", [this](World& world, Scene& scene, std::string& error) {
            // Makes an object before failing, so that there is something to clean up.
            world.CreateSceneObject("half", &scene).AddComponent<Recorder>(steps);
            error = "bad data";
            return false;
        });
        GetWorld().SetSceneLoader(std::move(loader));
        GetWorld().SetSceneList({{"Level", "level.scene"}, {"Broken", "broken.scene"}});
        GetWorld().SceneLoaded.Subscribe([this](Object*, const SceneLoadedArgs& args) {
            steps.push_back("loaded " + args.scene->Name());
        });
    }
    StepLog steps;
};

TEST_F(SceneLoadTest, LoadReplacesScenesAtTheEndOfTheFrameAndKeepsSurvivors) {
    Ref<SceneObject> old(Create("old"));
    SceneObject& kept = Create("kept");
    GetWorld().DontDestroyOnLoad(kept);
    ASSERT_TRUE(GetWorld().LoadScene(0));
    EXPECT_TRUE(old) << "nothing happens before the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Level");
    EXPECT_EQ(GetWorld().ActiveScene().BuildIndex(), 0);
    EXPECT_EQ(kept.GetScene(), &GetWorld().SurvivorsScene());
    // Awake and OnEnable run as a pair for one object before the next object's turn, and the
    // loaded event comes after both pairs.
    EXPECT_THAT(steps, ElementsAre("manager.Awake", "manager.OnEnable", "late.Awake", "late.OnEnable", "loaded Level"));
    steps.clear();
    StepFrames(1);
    EXPECT_THAT(steps, ElementsAre("manager.Start", "late.Start", "manager.Update", "late.Update"));
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressUpToNinetyPercentThenActivates) {
    auto load = GetWorld().LoadSceneAsync(0);
    // Holds the finished load back: progress rests at 0.9 over several frames until this is set to
    // true.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress, 0);
    StepFrames(1);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    StepFrames(3);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    load->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(GetWorld().ActiveScene().Name(), "Level");
}

TEST_F(SceneLoadTest, FailedOrUnknownLoadsKeepTheOldScenesAndSayWhy) {
    Ref<SceneObject> old(Create("old"));
    EXPECT_FALSE(GetWorld().LoadScene(7));
    EXPECT_TRUE(log_.Contains("cannot load scene 7: the scene list has 2 scenes"));
    std::string error;
    // Scene 1 is the one that fails. This call reports at once, with no frame stepped, and passes
    // on the loader's message.
    EXPECT_FALSE(GetWorld().LoadSceneNow(1, &error));
    EXPECT_EQ(error, "bad data");
    EXPECT_TRUE(old);
    EXPECT_EQ(GetWorld().SceneObjectCount(), 1u) << "nothing half-loaded";
    EXPECT_TRUE(steps.empty()) << "the half-made objects took no steps";
}

}  // namespace
}  // namespace engine::testing
