/*
 * Exercises small helpers for toggling, clearing and searching scene objects, and for splitting an
 * enum value into the members it contains. The object tests build little hierarchies in a test
 * world and hold Ref handles, which read as false once their target is destroyed. Clearing
 * children is deferred to the end of the frame in play and immediate outside it. The enum tests
 * need no world and rely on the reflection table declared for Kinds.
 */
#include <gmock/gmock.h>

#include "core/EnumExtensions.h"
#include "core/ObjectExtensions.h"
#include "core/PrefabExtensions.h"
#include "support/WorldFixture.h"

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::testing::WorldFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Top is the sign bit alone. It is written as a subtraction because 2147483648 does not fit an
// int, so negating it would not give an int constant. Both equals Player | Enemy.
enum class Kinds : int { None = 0, Player = 1, Enemy = 2, Both = 3, Weapon = 8, Top = -2147483647 - 1 };

// This specialization must be visible before GetFlags is first used with Kinds, since it supplies
// the list of members to test.
template <>
struct engine::EnumReflection<Kinds> {
    // Declared out of value order on purpose: the result is sorted by unsigned value.
    static constexpr std::array members{EnumMember<Kinds>{Kinds::Top, "Top"}, EnumMember<Kinds>{Kinds::Weapon, "Weapon"},
                                        EnumMember<Kinds>{Kinds::None, "None"}, EnumMember<Kinds>{Kinds::Both, "Both"},
                                        EnumMember<Kinds>{Kinds::Player, "Player"},
                                        EnumMember<Kinds>{Kinds::Enemy, "Enemy"}};
};

namespace {

class Marker : public engine::Component {};

class ObjectExtensionsTest : public WorldFixture {
protected:
    // The object is created first and attached afterwards; children keep the order of these calls,
    // which the tests depend on.
    SceneObject& Child(SceneObject& parent, const std::string& name) {
        SceneObject& child = Create(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        return child;
    }
};

TEST_F(ObjectExtensionsTest, ToggleActiveReportsWhetherTheFlagChanged) {
    SceneObject& object = Create();
    // The object starts active, so asking for true changes nothing and reports false.
    EXPECT_FALSE(ObjectExtensions::ToggleActive(object, true));
    EXPECT_TRUE(ObjectExtensions::ToggleActive(object, false));
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(ObjectExtensions::ToggleActive(object.GetTransform(), true));
    EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(ObjectExtensionsTest, DestroyChildrenDetachesEachChildAndDestroysItAtTheEndOfTheFrame) {
    SceneObject& parent = Create("parent");
    Ref<SceneObject> a(Child(parent, "a"));
    Ref<SceneObject> b(Child(parent, "b"));
    // Under the parent the child stands at world x 10 + 1 = 11. Detaching keeps the local
    // position, so its world x then reads 1.
    a->GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetPosition({10, 0, 0});
    std::vector<std::string> seen;
    ObjectExtensions::DestroyChildren(parent.GetTransform(), [&](Transform& child) {
        EXPECT_EQ(child.Parent(), nullptr);
        seen.push_back(child.Name());
    });
    EXPECT_THAT(seen, ElementsAre("a", "b"));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(a) << "deferred while playing";
    EXPECT_FLOAT_EQ(a->GetTransform().Position().x, 1) << "the world position is not kept";
    StepFrames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    ObjectExtensions::DestroyChildren(parent.GetTransform());  // none left: nothing happens
}

TEST_F(ObjectExtensionsTest, OutsidePlayDestroyChildrenIsImmediateAndSkipsTheCallback) {
    // The flag must be cleared before the call, as it decides between deferred and immediate
    // destruction. No frame is stepped here, yet the handle is already empty.
    GetWorld().GetApplication().isPlaying = false;
    SceneObject& parent = Create("parent");
    Ref<SceneObject> a(Child(parent, "a"));
    bool called = false;
    ObjectExtensions::DestroyChildren(parent.GetTransform(), [&](Transform&) { called = true; });
    EXPECT_FALSE(a);
    EXPECT_FALSE(called);
}

TEST_F(ObjectExtensionsTest, FindObjectLooksUpByNameOrPath) {
    SceneObject& root = Create("root");
    SceneObject& body = Child(root, "Body");
    Child(body, "Hand").AddComponent<Marker>();
    EXPECT_NE((ObjectExtensions::FindObject<Marker>(root, "Body/Hand", true)),
              nullptr);
    EXPECT_EQ(ObjectExtensions::FindObject<Transform>(root.GetTransform(), "Hand"), nullptr) << "not a direct child";
    EXPECT_EQ(ObjectExtensions::FindObject<Transform>(root, "Body"), &body.GetTransform());
    // The name matches a child, but that child carries no Marker, so the lookup gives null instead
    // of searching deeper and finding the one on Hand.
    EXPECT_EQ(ObjectExtensions::FindObject<Marker>(root, "Body"), nullptr);
    EXPECT_FALSE(PrefabExtensions::IsPrefab(root.GetTransform()));
    EXPECT_FALSE(PrefabExtensions::IsAnyPrefabInstanceRoot(root));
}

TEST(EnumExtensionsTest, GetFlagsListsEveryContainedMemberInUnsignedOrder) {
    EXPECT_THAT(EnumExtensions::GetFlags(Kinds::None), ElementsAre(Kinds::None));
    EXPECT_THAT(EnumExtensions::GetFlags(Kinds::Both), ElementsAre(Kinds::None, Kinds::Player, Kinds::Enemy, Kinds::Both));
    // 9 is 8 + 1. A member counts when all its bits are present: Both (3) is left out because 9 &
    // 3 is 1, while None has no bits and therefore fits every value.
    EXPECT_THAT(EnumExtensions::GetFlags(static_cast<Kinds>(9)), ElementsAre(Kinds::None, Kinds::Player, Kinds::Weapon));
    // The value holds the sign bit and bit 2. Ordered as signed numbers, Top would come first.
    EXPECT_THAT(EnumExtensions::GetFlags(static_cast<Kinds>(-2147483647 - 1 + 2)),
                ElementsAre(Kinds::None, Kinds::Enemy, Kinds::Top))
        << "the sign bit sorts last";
}

}  // namespace
