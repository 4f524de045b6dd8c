/*
 * Checks three singleton bases that differ in how an instance is found and what happens to extra
 * ones. The scene kind searches the world when read and forgets its slot on destruction; the
 * registered kind lets the newest replace the older; the persistent kind reuses a placed object or
 * creates its own. Their state is static per type and outlives a single test, so order within a
 * test matters, and log lines are part of the checked behaviour.
 */
#include <gmock/gmock.h>

#include "core/SceneSingleton.h"
#include "core/Singleton.h"
#include "core/SingletonMonobehaviour.h"
#include "support/WorldFixture.h"

using engine::Ref;
using engine::SceneObject;
using engine::testing::WorldFixture;

class SceneManagerForTest : public SceneSingleton<SceneManagerForTest> {};
class OtherSceneManagerForTest : public SceneSingleton<OtherSceneManagerForTest> {};
class RegisteredForTest : public SingletonMonobehaviour<RegisteredForTest> {};
class OtherComponentForTest : public engine::Component {};
// The persistent tests use a type apiece because the instance and the quitting flag are static:
// once CreatedFade has been destroyed its reads give null, which would spoil a test sharing that
// type.
class CreatedFade : public Singleton<CreatedFade> {};
class PlacedFade : public Singleton<PlacedFade> {};
class DoubledFade : public Singleton<DoubledFade> {};

namespace {

using SingletonTest = WorldFixture;

TEST_F(SingletonTest, SceneSingletonIsFoundLazilyAndSearchedAgainWhileMissing) {
    // An empty result is not remembered, or the read after the next line would still give null.
    EXPECT_EQ(SceneManagerForTest::Instance(), nullptr);
    auto& manager = Create("manager").AddComponent<SceneManagerForTest>();
    EXPECT_EQ(SceneManagerForTest::Instance(), &manager);
    EXPECT_EQ(OtherSceneManagerForTest::Instance(), nullptr) << "each type has its own slot";
}

TEST_F(SingletonTest, DestroyingAnyInstanceUnsetsTheSlotAndTheNextReadFindsTheOther) {
    auto& first = Create("first").AddComponent<SceneManagerForTest>();
    auto& second = Create("second").AddComponent<SceneManagerForTest>();
    ASSERT_EQ(SceneManagerForTest::Instance(), &first);
    GetWorld().DestroyImmediate(second.GetSceneObject());  // not the registered one
    auto& third = Create("third").AddComponent<SceneManagerForTest>();
    // After this only the third manager is left. It was added while the first was alive, so a new
    // search has to find it.
    GetWorld().DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(SceneManagerForTest::Instance(), &third);
}

TEST_F(SingletonTest, SceneSingletonIsUnsetAcrossAWorldRestart) {
    Create("manager").AddComponent<SceneManagerForTest>();
    ASSERT_NE(SceneManagerForTest::Instance(), nullptr);
    // The slot is static and is not part of the world, so it must be cleared along with the old
    // one instead of pointing to a destroyed manager.
    RestartWorld();
    EXPECT_EQ(SceneManagerForTest::Instance(), nullptr);
}

TEST_F(SingletonTest, NewestMonobehaviourSingletonWinsAndTheOldObjectGoesWhole) {
    SceneObject& first = Create("first");
    first.AddComponent<RegisteredForTest>();
    Ref<OtherComponentForTest> otherOnFirst(first.AddComponent<OtherComponentForTest>());
    // Handles are taken before the second instance appears, as its arrival condemns the first. The
    // unrelated component goes too because the whole object is destroyed.
    Ref<SceneObject> firstRef(first);
    auto& second = Create("second").AddComponent<RegisteredForTest>();
    EXPECT_EQ(RegisteredForTest::Instance(), &second);
    EXPECT_TRUE(firstRef) << "destroyed at the end of the frame";
    StepFrames(1);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(otherOnFirst);
    GetWorld().DestroyImmediate(second.GetSceneObject());
    EXPECT_EQ(RegisteredForTest::Instance(), nullptr) << "reads as none through the alive test";
}

TEST_F(SingletonTest, PersistentSingletonIsCreatedOnceWithItsMessageAndSurvivesScenes) {
    CreatedFade* fade = CreatedFade::Instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Name(), "(singleton) CreatedFade");
    EXPECT_EQ(fade->GetSceneObject().GetScene(), &GetWorld().SurvivorsScene());
    EXPECT_EQ(log_.Count("[Singleton] An instance of CreatedFade is needed in the scene, so '(singleton) CreatedFade "
                         "(SceneObject)' was created with DontDestroyOnLoad."),
              1u);
    // Clearing the log separates the creation message from whatever a repeated read might add.
    log_.Clear();
    EXPECT_EQ(CreatedFade::Instance(), fade);
    EXPECT_TRUE(log_.Lines().empty()) << "later reads log nothing";

    // Destroying the instance is treated as the application quitting, which blocks creation from
    // then on. The two reads below each log the refusal, giving a count of 2.
    GetWorld().DestroyImmediate(fade->GetSceneObject());
    EXPECT_TRUE(CreatedFade::applicationIsQuitting);
    for (int read = 0; read < 2; ++read) EXPECT_EQ(CreatedFade::Instance(), nullptr);
    EXPECT_EQ(log_.Count("[Singleton] Instance 'CreatedFade' already destroyed on application quit. Won't create "
                         "again - returning null."),
              2u);
    EXPECT_EQ(GetWorld().FindObjectOfType<CreatedFade>(), nullptr) << "never created again";
}

TEST_F(SingletonTest, PersistentSingletonUsesOneAlreadyInTheScene) {
    auto& placed = Create("Fade Overlay").AddComponent<PlacedFade>();
    EXPECT_EQ(PlacedFade::Instance(), &placed);
    EXPECT_TRUE(log_.Contains("[Singleton] Using instance already created: Fade Overlay"));
}

TEST_F(SingletonTest, MoreThanOnePersistentSingletonIsReportedAndTheFirstIsUsed) {
    auto& first = Create("a").AddComponent<DoubledFade>();
    Create("b").AddComponent<DoubledFade>();
    // With two candidates the read still returns one, the object created earlier, and reports the
    // duplicate as an error message.
    EXPECT_EQ(DoubledFade::Instance(), &first);
    EXPECT_TRUE(log_.Contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                              "singleton! Reopening the scene might fix it."));
}

}  // namespace
