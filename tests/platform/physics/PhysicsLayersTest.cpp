/*
 * Checks the table that links layer names to indices 0 to 31: lookup both ways, building bit masks
 * from names, and replacing the table or refusing bad settings.
 */
#include <gtest/gtest.h>

#include "platform/object/Layers.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

class PhysicsLayersTest : public WorldFixture {
protected:
    void TearDown() override {
        // The names are static state that outlives the world, so names set by one test would
        // otherwise reach the next.
        Layers::ResetNames();
        WorldFixture::TearDown();
    }
};

TEST_F(PhysicsLayersTest, BuiltInLayersHaveTheirNamesAndIndices) {
    for (const auto& [name, layer] : {std::pair{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2},
                                      {"Water", 4}, {"UI", 5}, {"Tile", 8}}) {
        EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(3), "");
    // Indices outside 0 to 31 are answered like an unnamed layer.
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST_F(PhysicsLayersTest, GetMaskSetsTheBitsOfKnownNamesAndSkipsUnknownOnes) {
    // An unknown name adds no bit and does not spoil the others: 16 + 32 = 48.
    EXPECT_EQ(Layers::GetMask("Water", "UI", "Nothing"), (1u << 4) | (1u << 5));
    EXPECT_EQ(Layers::GetMask(std::string("Tile")), 1u << 8);
    EXPECT_EQ(Layers::GetMask({}), 0u);
    EXPECT_EQ(Layers::kDefaultRaycastLayers & Layers::MaskOf(Layers::kIgnoreRaycast), 0u);
}

TEST_F(PhysicsLayersTest, LayerSettingsReplaceTheWholeTable) {
    // Ten names are enough; the layers after them stay unnamed, and built-in names that are not
    // listed, such as "Tile", are gone.
    std::vector<std::string> names(10);
    names[0] = "Default";
    names[9] = "Enemy";
    ASSERT_TRUE(Layers::SetNames(names));
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 9);
    EXPECT_EQ(Layers::NameToLayer("Tile"), -1);
    EXPECT_EQ(Layers::LayerToName(31), "");
}

TEST_F(PhysicsLayersTest, BadLayerSettingsAreRefusedAndLeaveTheTable) {
    const std::vector<std::string> tooMany(33, "");
    EXPECT_FALSE(Layers::SetNames(tooMany));
    EXPECT_TRUE(log_.Contains("layer settings name 33 layers; there are only 32"));
    const std::vector<std::string> repeated{"Default", "Enemy", "", "Enemy"};
    EXPECT_FALSE(Layers::SetNames(repeated));
    EXPECT_TRUE(log_.Contains("layer settings name 'Enemy' twice"));
    // Still the built-in index after both refusals, so a list must be checked in full before any
    // of it is stored.
    EXPECT_EQ(Layers::NameToLayer("Tile"), 8);
}

}  // namespace
}  // namespace engine::testing
