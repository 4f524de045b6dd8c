/*
 * Checks how an amount is split into blocks, how a generator turns those blocks into items, and
 * how the animations report and throw them. GeneratorSplit is tested by itself with a table of
 * totals. The generator tests then pass a total to Generate, step time while items are made one by
 * one, and watch the callback or promise that tells of arrivals. Some use an animation that holds
 * its items back until told otherwise, which separates making an item from its arrival.
 */
#include <cmath>
#include <numeric>

#include <gmock/gmock.h>

#include "ResourceFixture.h"
#include "platform/data/Instantiate.h"
#include "platform/physics/Rigidbody.h"
#include "resources/CollectibleGenerator.h"
#include "resources/CollectibleLaunchAnimation.h"
#include "resources/CurrencyCollectAnimation.h"
#include "resources/GeneratorSplit.h"
#include "resources/ResourceGenerator.h"

namespace engine::testing {
namespace {

struct SplitCase {
    float total;
    GeneratorSplit split;
    std::vector<float> expected;
};

class GeneratorSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(GeneratorSplitTest, GivesTheStatedBlocksAddingUpToTheTotal) {
    const SplitCase& given = GetParam();
    const std::vector<float> values = given.split.Split(given.total);
    // Stops the test on a different count, since the loop below reads expected by the same index.
    ASSERT_EQ(values.size(), given.expected.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], given.expected[i], 1e-5f) << i;
    // Totals that give no blocks include NaN and infinity, for which a comparison of sums would
    // fail or mean nothing.
    if (!values.empty()) {
        // The start value 0.0 makes the sum run in double, so adding many float blocks does not
        // build up rounding error of its own.
        EXPECT_NEAR(std::accumulate(values.begin(), values.end(), 0.0), given.total, 1e-5);
    }
}

const GeneratorSplit kDefaults{};

std::vector<float> Times(size_t count, float value) {
    return std::vector<float>(count, value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneratorSplitTest,
    ::testing::Values(SplitCase{25, kDefaults, Times(10, 2.5f)}, SplitCase{100, kDefaults, Times(10, 10)},
                      SplitCase{12, kDefaults, Times(10, 1.2f)}, SplitCase{10, kDefaults, {10}},
                      SplitCase{0.5f, kDefaults, {0.5f}}, SplitCase{10.5f, kDefaults, Times(10, 1.05f)},
                      SplitCase{3.5f, {10, 10, 2, 1}, {1.75f, 1.75f}},
                      // Blocks below the smallest value: whole blocks of it and what is left.
                      SplitCase{12.5f, {20, 10, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f}},
                      SplitCase{12, {20, 10, 1, 1}, Times(12, 1)},
                      // A smallest value larger than the amount: one block of the amount.
                      SplitCase{25, {10, 10, 1, 100}, {25}}, SplitCase{5, {0, 10, 0, 1}, {5}},
                      SplitCase{0, kDefaults, {}}, SplitCase{-3, kDefaults, {}},
                      SplitCase{std::nanf(""), kDefaults, {}}, SplitCase{INFINITY, kDefaults, {}}));

class GeneratorTest : public ResourceFixture {
  protected:
    /// A resource generator whose items are made from a template of a plain resource item.
    ResourceGenerator& MakeGenerator(GeneratorAnimation& animation) {
        SceneObject& object = Create("generator");
        // Kept inactive until the template and the animation are set, so the generator does not
        // start up without them.
        object.SetActive(false);
        auto& generator = object.AddComponent<ResourceGenerator>();
        Author(generator, {{"prefab", 1}, {"animation", 2}}, {&ItemTemplate(), &animation});
        object.SetActive(true);
        return generator;
    }
    size_t LiveItems() {
        std::vector<ResourceController*> items;
        GetWorld().FindObjectsOfType(items);
        return items.size();
    }
};

TEST_F(GeneratorTest, TenItemsAreMadeAnIntervalApartAndEachIsReportedWhenItArrives) {
    auto& animation = GetWorld().CreateAsset<HeldAnimation>();
    ResourceGenerator& generator = MakeGenerator(animation);
    IdleFramework::CurrencyAmount total;
    total.SetValue(25);
    std::vector<float> reported;
    const double start = GetWorld().GetTime().time;
    // Generate takes the total by reference and empties it before returning, although most of the
    // items are made in later frames. A caller that still needs the amount has to copy it first.
    generator.Generate(total, [&](ResourceController* item) { reported.push_back(item->Amount().Value()); });
    EXPECT_EQ(total.Value(), 0) << "the total is consumed";
    ASSERT_EQ(animation.times.size(), 1u) << "the first item at once";
    // The tenth item is due at 9 * 0.1 = 0.9 s, so one second covers the whole series.
    StepSeconds(1.0);
    ASSERT_EQ(animation.times.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(animation.times[i] - start, 0.1 * static_cast<double>(i), 0.02) << i;
    EXPECT_TRUE(reported.empty()) << "nothing is reported before it arrives";
    animation.ArriveAll();
    EXPECT_THAT(reported, ::testing::Each(::testing::FloatEq(2.5f)));
    EXPECT_EQ(reported.size(), 10u);
}

TEST_F(GeneratorTest, OverridesHoldUntilClearAndTheGeneratorItselfIsTheLastResort) {
    auto& animation = GetWorld().CreateAsset<HeldAnimation>();
    ResourceGenerator& generator = MakeGenerator(animation);
    Transform& self = generator.GetTransform();
    Transform& elsewhere = Create("elsewhere").GetTransform();
    EXPECT_EQ(generator.To(), &self);
    EXPECT_EQ(generator.From(), &self);
    EXPECT_EQ(generator.Parent(), nullptr);
    // With an argument To and Parent set an override and return the generator for chaining;
    // without one they read the value in force.
    generator.To(&elsewhere).Parent(&elsewhere);
    // This form makes a single item without splitting, so even an amount of zero gives one, where
    // the split would give none.
    generator.Generate(IdleFramework::CurrencyAmount());
    EXPECT_EQ(generator.To(), &elsewhere);
    ASSERT_EQ(animation.targets.size(), 1u);
    EXPECT_EQ(animation.targets[0]->Parent(), &elsewhere);
    generator.Clear();
    EXPECT_EQ(generator.To(), &self);
    EXPECT_EQ(generator.Parent(), nullptr);
}

TEST_F(GeneratorTest, CurrencyFlightsReportEachItemAndRemoveIt) {
    auto& animation = GetWorld().CreateAsset<CurrencyCollectAnimation>();
    ResourceGenerator& generator = MakeGenerator(animation);
    const size_t before = LiveItems();
    IdleFramework::CurrencyAmount total;
    total.SetValue(3.5f);
    float sum = 0;
    int calls = 0;
    generator.Generate(total, [&](ResourceController* item) {
        ASSERT_NE(item, nullptr);
        // The amount is read inside the callback because the item is removed once it has been
        // reported.
        sum += item->Amount().Value();
        ++calls;
    });
    StepSeconds(0.2);
    EXPECT_EQ(calls, 0) << "the flight lasts 0.3 s";
    StepSeconds(0.2);
    // 3.5 is small enough to stay one block under the default split, hence a single call after 0.4
    // s.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(sum, 3.5f);
    EXPECT_EQ(LiveItems(), before) << "the item is removed when it arrives";
}

TEST_F(GeneratorTest, MissingTemplateRejectsTheItemWithoutStoppingTheOthers) {
    auto& animation = GetWorld().CreateAsset<HeldAnimation>();
    ResourceGenerator& generator = MakeGenerator(animation);
    SceneObject& plain = Create("not an item");
    // The template comes from an object without a ResourceController, so an instance of it cannot
    // serve as an item.
    Author(generator, {{"prefab", 1}}, {&Instantiation::MakeTemplate(GetWorld(), plain)});
    GetWorld().DestroyImmediate(plain);
    generator.Clear();
    Promise<ResourceController*> refused = generator.Generate(IdleFramework::CurrencyAmount());
    EXPECT_EQ(refused.GetState(), PromiseState::Rejected);
    EXPECT_TRUE(Logged("has no ResourceController on its root"));
    StepSeconds(0.2);
    Author(generator, {{"prefab", 1}}, {&ItemTemplate()});
    generator.Clear();
    generator.Generate(IdleFramework::CurrencyAmount());
    // One target, from the second call: the rejected item did not reach the animation, and the
    // failure did not stop the next one.
    EXPECT_EQ(animation.targets.size(), 1u);
}

TEST_F(GeneratorTest, LaunchThrowsAlongTheSourceAxesWithoutTouchingTheSharedGenerator) {
    auto& launch = GetWorld().CreateAsset<CollectibleLaunchAnimation>();
    launch.force = {0, 0, 500};
    // The spread has no part along y, so together with gravity switched off the throw should stay
    // level, as checked at the end.
    launch.randomizeForce = {-50, 0, 50};
    SceneObject& coin = Create("coin");
    coin.AddComponent<SphereCollider>();
    auto& body = coin.AddComponent<Rigidbody>();
    body.useGravity = false;
    Transform& from = Create("hand").GetTransform();
    from.SetPosition({0, 1, 0});
    from.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // its forward is world +x
    // A copy taken before the launch. Comparing the next value of both generators shows whether
    // the launch drew from the shared one or reseeded it.
    const Random shared = GetWorld().GetRandom();

    Promise<> done = launch.Animate({&coin.GetTransform(), &from, &from});
    EXPECT_EQ(done.GetState(), PromiseState::Resolved) << "reported while it flies";
    // The coin is placed at its source at once, before a physics step has moved it.
    EXPECT_THAT(coin.GetTransform().Position(), NearVec(glm::vec3(0, 1, 0)));
    Random after = GetWorld().GetRandom();
    Random expected = shared;
    EXPECT_EQ(after.Value(), expected.Value()) << "the game's generator is neither drawn from nor reseeded";
    StepSeconds(0.1);
    const glm::vec3 velocity = body.Velocity();
    // The force of 500 points along the source's own z axis, which the 90 degree turn about y maps
    // to world x. A force applied in world axes would show up in z instead.
    EXPECT_GT(velocity.x, 5) << "thrown along the source's forward";
    EXPECT_LT(std::abs(velocity.y), 1e-3f);
}

}  // namespace
}  // namespace engine::testing
