/*
 * Checks that renderers share a material until one asks for write access, which swaps a private
 * copy into its slot. It also covers how long those copies live, what unset properties read as and
 * which shader names are accepted. Reading through SharedMaterial makes no copy, while GetMaterial
 * and GetMaterials do, so the tests use the former to see what a renderer draws.
 */
#include <gmock/gmock.h>

#include "platform/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

class MaterialTest : public WorldFixture {
protected:
    // Sets one colour and one float, so that a copy can be checked for both kinds of property.
    Material& Red() {
        Material& material = GetWorld().CreateAsset<Material>("red");
        material.SetMainColor({1, 0, 0, 1});
        material.SetFloat("_RimMin", 0.3f);
        return material;
    }
};

TEST_F(MaterialTest, AnInstanceNeverLeaksItsChangesIntoTheSharedMaterial) {
    Material& shared = Red();
    auto& first = Create("brick 1").AddComponent<MeshRenderer>();
    auto& second = Create("brick 2").AddComponent<MeshRenderer>();
    first.SetSharedMaterial(&shared);
    second.SetSharedMaterial(&shared);

    // The first call makes the copy and puts it in the renderer's slot; `second` keeps pointing at
    // the shared material.
    Material& instance = first.GetMaterial();
    ASSERT_NE(&instance, &shared);
    EXPECT_EQ(instance.MainColor(), shared.MainColor()) << "the instance starts as a copy";
    EXPECT_EQ(instance.GetFloat("_RimMin"), 0.3f);
    instance.SetColor("_Color", {0, 1, 0, 1});
    instance.SetFloat("_RimMin", 0.9f);

    EXPECT_EQ(shared.MainColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared.GetFloat("_RimMin"), 0.3f);
    EXPECT_EQ(second.SharedMaterial(), &shared);
    EXPECT_EQ(first.SharedMaterial(), &instance) << "the renderer now draws its instance";
    EXPECT_EQ(&first.GetMaterial(), &instance) << "later write accesses reuse the instance";
}

TEST_F(MaterialTest, EverySlotGetsItsOwnInstanceAndInstancesGoWithTheRenderer) {
    Material& red = Red();
    Material& glass = GetWorld().CreateAsset<Material>("glass");
    SceneObject& object = Create("car");
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterials({&red, &glass});
    const std::vector<Material*> instances = renderer.GetMaterials();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0]->Name(), "red (Instance)");
    EXPECT_EQ(instances[1]->Name(), "glass (Instance)");
    EXPECT_EQ(renderer.SharedMaterials(), instances);

    // Handing an instance back keeps it; the dropped one is destroyed.
    renderer.SetSharedMaterials({instances[0]});
    // The Ref turns false once its material is destroyed, so it can be tested after the object has
    // gone, where a plain pointer would dangle.
    Ref<Material> kept = instances[0];
    StepFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(renderer.MaterialCount(), 1u);

    // The instance belongs to the renderer and goes with it, while the material it was copied from
    // stays in the world.
    GetWorld().Destroy(object);
    StepFrames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(Ref<Material>(red));
}

TEST_F(MaterialTest, UnsetPropertiesReadAsTheShaderDefaultsAndBaseColorIsTheMainColor) {
    Material& material = GetWorld().CreateAsset<Material>("plain");
    EXPECT_EQ(material.ShaderName(), Shaders::Lit);
    EXPECT_EQ(material.GetColor("_HColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(material.GetColor("_RimColor").a, 0.0f);
    // A property counts as present if the shader has a default for it, even when the material
    // never set it. One that is neither set nor known to the shader reads as 0.
    EXPECT_TRUE(material.HasProperty("_SColor"));
    EXPECT_FALSE(material.HasProperty("_IntersectionThresholdMax"));
    EXPECT_EQ(material.GetFloat("_IntersectionThresholdMax"), 0.0f);

    // Setting a value is enough to make the property present, though the Lit shader has no default
    // for it.
    material.SetFloat("_IntersectionThresholdMax", 2.5f);
    EXPECT_TRUE(material.HasProperty("_IntersectionThresholdMax"));
    EXPECT_EQ(material.GetFloat("_IntersectionThresholdMax"), 2.5f);
    // Both names reach the same stored colour, so a write to one shows up in the other.
    material.SetColor("_BaseColor", {0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(material.MainColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(material.GetColor("_BaseColor"), material.MainColor());
}

TEST_F(MaterialTest, OnlyBuiltInShadersCanBeChosen) {
    Material& material = Red();
    EXPECT_TRUE(material.SetShader(Shaders::LitTransparent));
    EXPECT_TRUE(material.Shader().transparent);
    // A refused name is logged and leaves the earlier choice, LitTransparent, in force.
    EXPECT_FALSE(material.SetShader("Toony Colors Pro 2/Desktop"));
    EXPECT_TRUE(log_.Contains("material 'red': there is no shader 'Toony Colors Pro 2/Desktop'"));
    EXPECT_EQ(material.ShaderName(), Shaders::LitTransparent);
}

}  // namespace
}  // namespace engine::testing
