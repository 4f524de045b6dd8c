/*
 * Checks the transform hierarchy: how world values follow from local ones and the parents', what
 * reparenting keeps or changes, and how children and components are found. Most tests build a
 * small tree, change one transform and read the effect on another. Vectors are compared with a
 * small tolerance because rotation and scale go through floating-point arithmetic.
 */
#include <gmock/gmock.h>

#include <utility>
#include <glm/gtc/quaternion.hpp>

#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

class TransformTest : public WorldFixture {
protected:
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughParentsAndFollowParentChanges) {
    Transform& parent = Create("parent").GetTransform();
    Transform& child = Create("child").GetTransform();
    // False keeps the local values as they are, so the child's world pose comes from the parent
    // from here on.
    child.SetParent(&parent, false);
    parent.SetPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});  // local +z turned by yaw 90 is world +x, scaled by 2
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
    // The child's world position has already been read once, so a stale result would show. Its
    // offset of (2, 0, 0) stays and the new parent position is added.
    parent.SetPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});
}

TEST_F(TransformTest, ThePoseVersionMovesWithEveryChangeAtOrAboveTheTransformAndOnlyThen) {
    Transform& parent = Create("parent").GetTransform();
    Transform& child = Create("child").GetTransform();
    Transform& other = Create("other").GetTransform();
    child.SetParent(&parent);
    uint64_t seen = child.PoseVersion();
    // Answers whether the version changed since the last call and remembers the new one, so each
    // call covers just the changes made after the one before.
    const auto moved = [&] {
        const uint64_t now = child.PoseVersion();
        return std::exchange(seen, now) != now;
    };
    EXPECT_FALSE(moved());
    (void)child.Position();
    other.SetPosition({1, 0, 0});
    EXPECT_FALSE(moved()) << "reading, or another object moving";
    parent.SetPosition({0, 1, 0});
    EXPECT_TRUE(moved());
    parent.SetPosition({0, 2, 0});
    parent.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(moved()) << "two changes before a look are seen as well";
    parent.SetPosition({0, 3, 0});
    EXPECT_TRUE(moved()) << "and so is the next one";
    // A change of parent counts as a change of pose too, not just new values on the transform or
    // its old parent.
    child.SetParent(&other);
    EXPECT_TRUE(moved());
    child.SetLocalEulerAngles({0, 45, 0});
    EXPECT_TRUE(moved());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    Transform& parent = Create("parent").GetTransform();
    parent.SetPosition({5, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& kept = Create("kept").GetTransform();
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {1, 2, 3});
    ExpectNear(kept.LossyScale(), {1, 1, 1});
    // The world offset from the parent divided by its scale of 2: (1 - 5) / 2 = -2, 2 / 2 = 1, 3 /
    // 2 = 1.5.
    ExpectNear(kept.LocalPosition(), {-2, 1, 1.5f});

    Transform& local = Create("local").GetTransform();
    local.SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.LocalPosition(), {1, 0, 0});
    // The local x of 1 is doubled by the parent's scale and added to its position: 5 + 2 * 1 = 7.
    ExpectNear(local.Position(), {7, 0, 0});
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    Transform& a = Create("a").GetTransform();
    Transform& b = Create("b").GetTransform();
    b.SetParent(&a);
    // Would make "a" its own ancestor. The call leaves it a root and logs the reason.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(log_.Contains("cannot parent 'a' under 'b': it would make a cycle"));
}

TEST_F(TransformTest, ChildrenAreFoundByNameAndSlashPathAndKeepTheirOrder) {
    Transform& root = Create("root").GetTransform();
    Transform& body = Create("Body").GetTransform();
    Transform& hand = Create("Hand").GetTransform();
    Transform& head = Create("Head").GetTransform();
    body.SetParent(&root);
    head.SetParent(&root);
    hand.SetParent(&body);
    EXPECT_EQ(root.Find("Body"), &body);
    EXPECT_EQ(root.Find("Body/Hand"), &hand);
    // A bare name matches direct children; "Hand" is a grandchild and needs the path through
    // "Body".
    EXPECT_EQ(root.Find("Hand"), nullptr);
    EXPECT_EQ(root.Find("Body/Missing"), nullptr);
    // Moves "Head" from index 1 to 0, which pushes "Body" to index 1.
    head.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &head);
    EXPECT_EQ(body.SiblingIndex(), 1u);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivatesAndMovesScenes) {
    SceneObject& parent = Create("parent");
    parent.SetActive(false);
    SceneObject& child = Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // The child's own flag is untouched; it is inactive through its parent alone.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(GetWorld().ActiveScene().RootObjects().size(), 1u);
    // Called on the parent, yet the child changes scene with it.
    GetWorld().DontDestroyOnLoad(parent);
    EXPECT_EQ(child.GetScene(), &GetWorld().SurvivorsScene());
}

TEST_F(TransformTest, EulerAnglesRoundTripAndComponentsAreFoundUpAndDown) {
    Transform& t = Create("t").GetTransform();
    t.SetEulerAngles({30, 45, 60});
    ExpectNear(t.EulerAngles(), {30, 45, 60});
    t.SetEulerAngles({0, -90, 0});
    // -90 and 270 degrees are the same turn; the value is read back in its positive form.
    ExpectNear(t.EulerAngles(), {0, 270, 0});

    SceneObject& parent = Create("parent");
    SceneObject& child = Create("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.SetActive(false);
    // The search begins with the object itself, so its own transform is found before the child's.
    EXPECT_EQ(parent.GetComponentInChildren<Transform>(), &parent.GetTransform());
    std::vector<Transform*> all;
    parent.GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u) << "inactive children are skipped unless asked";
    all.clear();
    parent.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(child.GetComponentInParent<Transform>(), &parent.GetTransform()) << "the inactive child is skipped";
    // With inactive objects included, the upward search also starts at the object itself and stops
    // there.
    EXPECT_EQ(child.GetComponentInParent<Transform>(true), &child.GetTransform());
}

}  // namespace
}  // namespace engine::testing
