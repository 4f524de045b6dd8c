/*
 * Puts the scene hierarchy under extreme width and depth: 100000 roots in one test, a chain 100000
 * deep in the other. Both build the structure through the normal object calls, change it, and tear
 * it down while checking order, counts and transforms.
 */
#include <vector>

#include <gmock/gmock.h>

#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

class LargeHierarchyTest : public WorldFixture {};

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects) names.push_back(object->Name());
    return names;
}

TEST_F(LargeHierarchyTest, AHundredThousandRootsComeAndGoAndTheRestKeepTheirOrder) {
    constexpr size_t kRoots = 100000;
    Scene& scene = GetWorld().ActiveScene();
    const size_t before = GetWorld().LiveObjectCount();
    std::vector<Ref<SceneObject>> made;
    for (size_t i = 0; i < kRoots; ++i) made.emplace_back(Create(std::to_string(i)));
    ASSERT_EQ(scene.RootCount(), kRoots);
    // Destroy all but a first, a middle and a last one, in an order that is neither front nor back first.
    for (size_t i = 0; i < kRoots; ++i) {
        // 7919 shares no factor with 100000, so the product visits each index exactly once in
        // scattered order: 0, 7919, 15838 and so on.
        const size_t at = (i * 7919) % kRoots;
        if (at != 0 && at != kRoots / 2 && at != kRoots - 1) GetWorld().Destroy(*made[at]);
    }
    // Destroy takes effect by the end of this step, unlike DestroyImmediate below.
    StepFrames(1);
    EXPECT_THAT(Names(scene.RootObjects()), ::testing::ElementsAre("0", "50000", "99999"));
    EXPECT_EQ(scene.RootCount(), 3u);
    Create("new");
    // Gaining a parent removes "50000" from the roots, and it later goes down with "0", which is
    // why only "new" remains.
    made[kRoots / 2]->GetTransform().SetParent(&made[0]->GetTransform());
    EXPECT_THAT(Names(scene.RootObjects()), ::testing::ElementsAre("0", "99999", "new"));
    GetWorld().DestroyImmediate(*made[0]);
    GetWorld().DestroyImmediate(*made[kRoots - 1]);
    EXPECT_THAT(Names(scene.RootObjects()), ::testing::ElementsAre("new"));
    EXPECT_EQ(GetWorld().LiveObjectCount(), before + 2) << "the new object and its transform";
}

// Every step over a chain this deep would run out of stack if it recursed, and the cycle check would cost the
// whole chain for each link if it walked it.
TEST_F(LargeHierarchyTest, AHundredThousandDeepChainBuildsMovesAndGoes) {
    constexpr int kDepth = 100000;
    SceneObject& top = Create("top");
    Transform* deepest = &top.GetTransform();
    for (int i = 1; i < kDepth; ++i) {
        Transform& link = Create("link").GetTransform();
        link.SetLocalPosition({0, 0, 1});
        // With false the local offset of 1 is kept, so the 99999 links add up to z = 99999 at the
        // bottom.
        link.SetParent(deepest, false);
        deepest = &link;
    }
    EXPECT_FLOAT_EQ(deepest->Position().z, kDepth - 1);
    top.GetTransform().SetLocalPosition({0, 0, 10});
    EXPECT_FLOAT_EQ(deepest->Position().z, kDepth + 9) << "a move at the top reaches the bottom";
    top.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The links have no rotation of their own, so the deepest must match the top; a dot product of
    // 1 means equal quaternions.
    EXPECT_NEAR(glm::dot(deepest->Rotation(), top.GetTransform().Rotation()), 1.0f, 1e-5f);

    top.GetTransform().SetParent(deepest);
    EXPECT_EQ(top.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log_.Contains("cannot parent 'top' under 'link': it would make a cycle"));

    top.SetActive(false);
    EXPECT_FALSE(deepest->GetSceneObject().ActiveInHierarchy());
    std::vector<Transform*> all;
    // The chain has just been deactivated, so true is needed to include inactive objects; the
    // count contains the top's own transform.
    top.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), static_cast<size_t>(kDepth));
    // Taken before the destruction, so that it can show the bottom object went with the top.
    const Ref<SceneObject> last(deepest->GetSceneObject());
    GetWorld().DestroyImmediate(top);
    EXPECT_FALSE(last);
    EXPECT_EQ(GetWorld().ActiveScene().RootCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
