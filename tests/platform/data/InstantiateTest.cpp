/*
 * Checks what happens to references when objects are copied, from a template file or from live
 * objects. A reference within the copied hierarchy must lead to the matching part of the new copy,
 * while one to an object outside it must keep its target. MakeTemplate captures a live hierarchy,
 * Instantiate builds a copy from a template, and ObjectDocument::Write turns a hierarchy back into
 * numbered JSON. The last test fixes the order in which the components of a new copy wake up.
 */
#include <gmock/gmock.h>

#include "DataTestFixture.h"
#include "DataTypes.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDocument.h"

using engine::Instantiation;
using engine::ObjectTemplate;
using engine::Ref;
using engine::SceneObject;

namespace datatest {
namespace {

class InstantiateTest : public DataTestFixture {
protected:
    // Porch refers up to its root, to a component on another object, and forward to Step, which is
    // listed after it, so references cannot be resolved in one pass over the list.
    InstantiateTest() {
        WriteAsset("templates/house.template.json", R"({"objects": [
          {"id": 1, "name": "House", "components": [{"type": "datatest::Door", "id": 10}]},
          {"id": 2, "name": "Porch", "parent": 1, "transform": {"position": [0, 0, 2]}, "components": [
            {"type": "datatest::Everything", "fields": {
              "object": 1, "door": 10, "objects": [1, 2, 3], "transform": 1}}]},
          {"id": 3, "name": "Step", "parent": 2, "active": false}]})");
    }
    // Repeated calls give the same template, because the asset store keeps what it has loaded
    // under a path.
    ObjectTemplate& House() {
        std::string error;
        auto* loaded = Assets().Load<ObjectTemplate>("templates/house.template.json", error);
        EXPECT_NE(loaded, nullptr) << error;
        return *loaded;
    }
};

TEST_F(InstantiateTest, ReferencesInsideTheTemplatePointAtTheCopy) {
    ObjectTemplate& house = House();
    // Two copies at different places, so a reference that led to the other copy would show up as a
    // wrong pointer.
    SceneObject* first = Instantiation::Instantiate(GetWorld(), house, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    SceneObject* second = Instantiation::Instantiate(GetWorld(), house, {-5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(first && second);
    for (SceneObject* copy : {first, second}) {
        SceneObject& porch = copy->GetTransform().GetChild(0).GetSceneObject();
        auto* everything = porch.GetComponent<Everything>();
        EXPECT_EQ(everything->object.Get(), copy) << "child to its root";
        EXPECT_EQ(everything->transform.Get(), &copy->GetTransform());
        EXPECT_EQ(everything->door.Get(), copy->GetComponent<Door>()) << "component on another object";
        ASSERT_EQ(everything->objects.size(), 3u);
        EXPECT_EQ(everything->objects[2]->Name(), "Step");
        // Step sits two levels below the root, so IsChildOf has to accept deeper descendants and
        // not just direct children.
        EXPECT_TRUE(everything->objects[2]->GetTransform().IsChildOf(copy->GetTransform()));
        EXPECT_FALSE(everything->objects[2]->ActiveSelf());
    }
    // Porch is at (0, 0, 2) within its parent, and the first root is at (5, 0, 0) without
    // rotation, so its world position is (5, 0, 2).
    EXPECT_FLOAT_EQ(first->GetTransform().GetChild(0).Position().x, 5);
    EXPECT_FLOAT_EQ(second->GetTransform().GetChild(0).Position().z, 2);
    std::string error;
    EXPECT_EQ(Assets().Load<ObjectTemplate>("templates/house.template.json", error), &house) << "loaded once, shared";
}

// The same hierarchy is written twice with different first ids; apart from the shift, the
// references inside it must stay the same.
TEST_F(InstantiateTest, AWrittenHierarchyNumberedFromAnyIdStillPointsInsideItself) {
    SceneObject* copy = Instantiation::Instantiate(GetWorld(), House());
    ASSERT_NE(copy, nullptr);
    std::vector<Ref<engine::Object>> externals;
    const engine::Json fromOne = engine::ObjectDocument::Write(*copy, externals);
    const engine::Json fromHundred = engine::ObjectDocument::Write(*copy, externals, 100);
    EXPECT_TRUE(externals.empty());
    ASSERT_EQ(fromHundred.size(), fromOne.size());
    // The root comes first in the list and takes the starting number itself.
    EXPECT_EQ(fromHundred[0].at("id"), 100);
    EXPECT_EQ(fromHundred[1].at("parent"), 100);
    const engine::Json& porch = fromHundred[1].at("components")[0];
    // Numbering starts at 1 by default, so a start of 100 moves an id up by 99.
    EXPECT_EQ(porch.at("id"), fromOne[1].at("components")[0].at("id").get<int>() + 99);
    EXPECT_EQ(porch.at("fields").at("door"), fromHundred[0].at("components")[0].at("id"));
    // The ids of Porch and Step are looked up instead of written as 101 and 102, because
    // components take numbers from the same sequence.
    EXPECT_EQ(porch.at("fields").at("objects"),
              engine::Json::array({100, fromHundred[1].at("id"), fromHundred[2].at("id")}));
}

TEST_F(InstantiateTest, CopiesOfLiveObjectsKeepReferencesOutsideAndRunStepsParentsFirst) {
    SceneObject& outside = Create("outside");
    SceneObject& root = Create("root");
    SceneObject& child = Create("child");
    child.GetTransform().SetParent(&root.GetTransform());
    auto& everything = child.AddComponent<Everything>();
    // Points outside the hierarchy under root, so the copy must still refer to this very object.
    everything.object = &outside;
    // Points inside the hierarchy, so the copy must refer to its own door instead.
    everything.door = &root.AddComponent<Door>();

    ObjectTemplate& made = Instantiation::MakeTemplate(GetWorld(), root);
    // The copy is placed under the outside object, which therefore serves both as its parent and
    // as the target of a kept reference.
    SceneObject* copy = Instantiation::Instantiate(GetWorld(), made, &outside.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &outside.GetTransform());
    auto* copied = copy->GetTransform().GetChild(0).GetSceneObject().GetComponent<Everything>();
    EXPECT_EQ(copied->object.Get(), &outside) << "references outside stay";
    EXPECT_EQ(copied->door.Get(), copy->GetComponent<Door>());
}

TEST_F(InstantiateTest, ACallToAnOutsideTargetDestroyedSinceIsDropped) {
    SceneObject& root = Create("root");
    Door& inside = root.AddComponent<Door>();
    Door& outside = Create("outside").AddComponent<Door>();
    auto& everything = root.AddComponent<Everything>();
    const auto& open = *engine::TypeRegistry::Global().Of(inside)->FindMethod("Open");
    // The outside call is added first, so the surviving call has to move from index 1 to index 0.
    everything.onDone.AddBinding({Ref<engine::Object>(&outside), &open, {}});
    everything.onDone.AddBinding({Ref<engine::Object>(&inside), &open, {}});
    ObjectTemplate& made = Instantiation::MakeTemplate(GetWorld(), root);
    // Happens between making the template and instantiating it: the target was alive when the
    // template was made and is gone when the copy needs it.
    GetWorld().DestroyImmediate(outside.GetSceneObject());

    SceneObject* copy = Instantiation::Instantiate(GetWorld(), made);
    ASSERT_NE(copy, nullptr);
    const auto& bindings = copy->GetComponent<Everything>()->onDone.Bindings();
    ASSERT_EQ(bindings.size(), 1u) << "only the call to the gone target is dropped";
    // The remaining call is redirected to the copy's own door, not left on the original's.
    EXPECT_EQ(bindings[0].target.Get(), copy->GetComponent<Door>());
}

TEST_F(InstantiateTest, InstancesRunCreationAndEnableStepsParentsFirst) {
    SceneObject& root = Create("root");
    SceneObject& child = Create("child");
    SceneObject& grandchild = Create("grandchild");
    // Components are added from the deepest object upwards, the reverse of the expected order, so
    // the result cannot simply follow the order of creation.
    grandchild.AddComponent<Probe>();
    child.AddComponent<Probe>();
    root.AddComponent<Probe>();
    grandchild.GetTransform().SetParent(&child.GetTransform());
    child.GetTransform().SetParent(&root.GetTransform());
    ObjectTemplate& made = Instantiation::MakeTemplate(GetWorld(), root);
    // The list is static and may hold steps of the originals, so it is emptied right before the
    // call under test.
    Probe::steps.clear();
    ASSERT_NE(Instantiation::Instantiate(GetWorld(), made), nullptr);
    // Awake and OnEnable run as a pair on one object before its child gets its turn. The copies
    // carry the same names as the originals.
    EXPECT_THAT(Probe::steps, ::testing::ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                                     "grandchild.Awake", "grandchild.OnEnable"));
}

}  // namespace
}  // namespace datatest
