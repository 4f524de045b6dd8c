/*
 * Checks how the world stores objects and components: their order, the reuse of freed places, and
 * handles that stay null after reuse. Components report their own destruction into a list, which
 * reveals the order in which they are released. The larger test mixes thousands of creations and
 * destructions and then confirms that every survivor still has its own name and transform.
 * Deferred destruction needs a stepped frame before its results can be checked.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

class ObjectStorageTest : public WorldFixture {};

/// A component that knows its place and writes it down when it is destroyed.
class Numbered : public Component {
public:
    Numbered(int number, std::vector<int>& destroyed) : number(number), destroyed_(destroyed) {}
    // Written from the destructor, so the list shows when the component itself is released. The
    // list is held by reference and must outlive the component.
    ~Numbered() override { destroyed_.push_back(number); }
    const int number;

private:
    std::vector<int>& destroyed_;
};

std::vector<int> NumbersOf(const SceneObject& object) {
    std::vector<int> numbers;
    // The transform is in this list too but is not a Numbered, so the cast gives null and it is
    // left out.
    for (const auto& component : object.Components()) {
        const auto* numbered = dynamic_cast<const Numbered*>(component.get());
        if (numbered != nullptr) numbers.push_back(numbered->number);
    }
    return numbers;
}

TEST_F(ObjectStorageTest, ComponentsKeepTheirOrderPastTheFirstFewAndWhenOneGoes) {
    std::vector<int> destroyed;
    SceneObject& object = Create("many");
    std::vector<Ref<Numbered>> added;
    for (int i = 0; i < 7; ++i) added.emplace_back(object.AddComponent<Numbered>(i, destroyed));
    // Seven numbered components and the transform make eight.
    ASSERT_EQ(object.Components().size(), 8u);
    EXPECT_EQ(object.Components().front().get(), &object.GetTransform()) << "the transform stays first";
    EXPECT_THAT(NumbersOf(object), ElementsAre(0, 1, 2, 3, 4, 5, 6));

    // One is taken from the middle and one from the end: the first leaves a gap to close, the
    // second does not.
    GetWorld().DestroyImmediate(*added[1]);
    GetWorld().DestroyImmediate(*added[6]);
    EXPECT_THAT(destroyed, ElementsAre(1, 6));
    EXPECT_THAT(NumbersOf(object), ElementsAre(0, 2, 3, 4, 5));
    EXPECT_FALSE(added[1]);
    EXPECT_EQ(added[5]->number, 5) << "the ones moved up are the same components";
    EXPECT_EQ(object.GetComponent<Numbered>(), added[0].Get());

    destroyed.clear();
    GetWorld().DestroyImmediate(object);
    EXPECT_THAT(destroyed, ElementsAre(0, 2, 3, 4, 5)) << "first to last";
}

TEST_F(ObjectStorageTest, AFreedObjectsPlaceServesTheNextOneFreshAndItsHandlesStayGone) {
    SceneObject& first = Create("first");
    // Gives the object non-default values in the places checked below, so anything left over from
    // it would show up in its successor.
    first.SetTag("Player");
    first.SetLayer(5);
    first.SetActive(false);
    first.GetTransform().SetLocalPosition({1, 2, 3});
    Create("child").GetTransform().SetParent(&first.GetTransform());
    // Kept for comparing addresses and not for access, since the object behind it is about to go.
    const void* formerPlace = &first;
    const Ref<SceneObject> firstRef(first);
    const Ref<Transform> firstTransform(first.GetTransform());
    GetWorld().Destroy(first);
    // Destroy is deferred, so the place becomes free at the end of this frame; without the step
    // the next object could not take it.
    StepFrames(1);

    SceneObject& next = Create("next");
    ASSERT_EQ(static_cast<const void*>(&next), formerPlace)
        << "the place is taken again, or this tests nothing";
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(firstTransform);
    EXPECT_EQ(next.Name(), "next");
    EXPECT_EQ(next.Tag(), "Untagged");
    EXPECT_EQ(next.Layer(), 0);
    EXPECT_TRUE(next.ActiveInHierarchy());
    EXPECT_EQ(next.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(next.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(&next.GetTransform().GetSceneObject(), &next);
    EXPECT_EQ(next.Components().size(), 1u);
}

TEST_F(ObjectStorageTest, ObjectsMadeAndDestroyedByTheThousandKeepTheirOwnData) {
    std::vector<std::pair<Ref<SceneObject>, std::string>> live;
    const auto make = [&](int count, const std::string& prefix) {
        for (int i = 0; i < count; ++i) {
            std::string name = prefix + std::to_string(i);
            live.emplace_back(Create(name), name);
        }
    };
    make(10000, "a");
    // Indices 0, 3, up to 9999 make 3334 objects, which leaves 6666 of the 10000.
    for (size_t i = 0; i < live.size(); i += 3) GetWorld().Destroy(*live[i].first);
    StepFrames(1);
    // The handles of destroyed objects read null by now, which is how their entries are found.
    std::erase_if(live, [](const auto& entry) { return !entry.first; });
    make(6000, "b");

    ASSERT_EQ(live.size(), 6666u + 6000u);
    EXPECT_EQ(GetWorld().SceneObjectCount(), live.size());
    EXPECT_EQ(GetWorld().ActiveScene().RootCount(), live.size());
    size_t wrong = 0;
    for (const auto& [ref, name] : live) {
        const SceneObject* object = ref.Get();
        // The way from object to transform and back must end at the same object; a mix-up between
        // reused places would break it even if the name were right.
        const bool whole = object != nullptr && object->Name() == name &&
                           &object->GetTransform().GetSceneObject() == object;
        if (!whole) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
}

TEST_F(ObjectStorageTest, AnObjectWithNothingButItsTransformLeavesItsParentOrItsScene) {
    SceneObject& parent = Create("parent");
    SceneObject& bareChild = Create("bare child");
    SceneObject& sibling = Create("sibling");
    bareChild.GetTransform().SetParent(&parent.GetTransform());
    sibling.GetTransform().SetParent(&parent.GetTransform());
    // A root that is inactive must leave the scene's root list just as the active child leaves its
    // parent's list.
    SceneObject& inactiveRoot = Create("inactive root");
    inactiveRoot.SetActive(false);
    const Ref<SceneObject> childRef(bareChild);
    const Ref<SceneObject> rootRef(inactiveRoot);
    const size_t liveBefore = GetWorld().LiveObjectCount();

    GetWorld().Destroy(bareChild);
    GetWorld().Destroy(inactiveRoot);
    StepFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rootRef);
    EXPECT_THAT(parent.GetTransform().Children(), ElementsAre(&sibling.GetTransform()));
    EXPECT_THAT(GetWorld().ActiveScene().RootObjects(), ElementsAre(&parent));
    // Two objects with one transform each account for the 4.
    EXPECT_EQ(GetWorld().LiveObjectCount(), liveBefore - 4) << "each object and its transform";
}

}  // namespace
}  // namespace engine::testing
