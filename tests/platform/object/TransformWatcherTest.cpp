/*
 * Checks when a Transform tells its watchers that its pose or layer changed. NamedWatcher appends
 * to one list in the fixture, so a test reads both how often watchers were told and in which
 * order. A pose change is told only if the pose was computed since the last one, so the first test
 * reads poses between changes to have the next one heard.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/object/Layers.h"
#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

/// Writes "<name> pose" and "<name> layer" to a shared list as it is told.
class NamedWatcher final : public TransformWatcher {
public:
    NamedWatcher(std::string name, std::vector<std::string>& told) : name_(std::move(name)), told_(told) {}
    void OnPoseChanged() override { told_.push_back(name_ + " pose"); }
    void OnLayerChanged() override { told_.push_back(name_ + " layer"); }

private:
    std::string name_;
    // Must outlive the watcher; the fixture's list does, as the watchers are locals of the test
    // bodies.
    std::vector<std::string>& told_;
};

class TransformWatcherTest : public WorldFixture {
protected:
    std::vector<std::string> told;
};

TEST_F(TransformWatcherTest, ToldOfAChangeAtOrAboveTheTransformOnceThePoseWasComputed) {
    Transform& parent = Create("parent").GetTransform();
    Transform& child = Create("child").GetTransform();
    child.SetParent(&parent);
    NamedWatcher watcher("child", told);
    child.LocalToWorldMatrix();
    child.AddWatcher(watcher);

    child.SetLocalPosition({1, 0, 0});
    child.SetLocalScale({2, 2, 2});  // the pose was not computed in between: no second word
    EXPECT_THAT(told, ElementsAre("child pose"));
    // This read computes the child's pose again, so the first of the parent's two moves is told
    // and the second is not.
    EXPECT_EQ(child.Position(), glm::vec3(1, 0, 0));
    parent.SetPosition({0, 5, 0});
    parent.SetPosition({0, 6, 0});
    EXPECT_THAT(told, ElementsAre("child pose", "child pose"));
    parent.LocalToWorldMatrix();  // computing only the parent leaves the child's pose out of date
    parent.SetPosition({0, 7, 0});
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(child.Position(), glm::vec3(1, 7, 0));
    child.SetParent(nullptr);
    EXPECT_GT(told.size(), 2u);
}

TEST_F(TransformWatcherTest, ToldOfRealLayerChangesUntilItLeavesAndWatchersOfOneTransformAllHear) {
    SceneObject& object = Create("object");
    NamedWatcher first("first", told);
    NamedWatcher second("second", told);
    object.GetTransform().AddWatcher(first);
    object.GetTransform().AddWatcher(second);

    object.SetLayer(Layers::kTile);
    // The same layer again is no change, so the list holds one word from each watcher, the one
    // added last coming first.
    object.SetLayer(Layers::kTile);
    EXPECT_THAT(told, ElementsAre("second layer", "first layer"));
    object.GetTransform().RemoveWatcher(second);
    object.SetLayer(Layers::kDefault);
    object.GetTransform().SetPosition({1, 1, 1});
    object.GetTransform().RemoveWatcher(first);
    object.SetLayer(Layers::kTile);
    // Computes the pose, so the silence after the next move comes from the removal and not from an
    // outdated pose.
    object.GetTransform().Position();
    object.GetTransform().SetPosition({2, 2, 2});
    EXPECT_THAT(told, ElementsAre("second layer", "first layer", "first layer", "first pose"));
}

}  // namespace
}  // namespace engine::testing
