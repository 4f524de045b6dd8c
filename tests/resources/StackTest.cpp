/*
 * Checks what stacks accept, in which order they give items back, and what they report and do to
 * an item's parent along the way. A table of cases covers capacity, while the StackTest cases use
 * Watch to collect the change events of one stack into shared lists and compare those with the
 * calls made. The last two tests cover the money stack and the display stack, where an item goes
 * into one of a fixed set of slots.
 */
#include <gmock/gmock.h>

#include <type_traits>
#include <vector>

#include "ResourceFixture.h"
#include "resources/DisplayStackController.h"
#include "resources/MoneyStackController.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace engine::testing {
namespace {

// Checked while compiling, so a change to the class hierarchy that makes these pointers
// convertible stops the build before a test runs.
static_assert(!std::is_convertible_v<ResourceStackController*, BaseStackController<ResourceController>*>,
              "the two stack bases are distinct types");
static_assert(!std::is_convertible_v<MoneyStackController*, StackController<ResourceController>*>);

// The table below fills these fields by position, so a new or moved field means changing each row
// as well.
struct CapacityCase {
    int size;
    int held;
    /// A capacity set after the items went in.
    int resizedTo;
    bool hasMaxItems;
    bool canFit0;
    bool canFit1;
    bool pushAccepted;
};

// A size of -1 means no limit. Otherwise a stack counts as full only when its count equals its
// size, and CanFit compares the count plus the request with the size. With size 3 and 3 items,
// CanFit(0) holds and CanFit(1) does not. Size 0 is a case of its own, where even CanFit(0) is
// false.
class StackCapacityTest : public ResourceFixture, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(StackCapacityTest, SizeDecidesWhatFits) {
    const CapacityCase& c = GetParam();
    ResourceStackController& stack = MakeStack(c.size);
    for (int i = 0; i < c.held; ++i) ASSERT_TRUE(stack.Push(&MakeItem()));
    // Shrinking drops nothing. With 3 items and a new size of 2, the count no longer equals the
    // size, so HasMaxItems is false and Push still accepts, although CanFit(0) is already false.
    stack.SetSize(c.resizedTo);
    EXPECT_EQ(stack.HasMaxItems(), c.hasMaxItems);
    EXPECT_EQ(stack.CanFit(0), c.canFit0);
    EXPECT_EQ(stack.CanFit(1), c.canFit1);
    // The original size can stand in for the resized one because the rows that start unlimited
    // also stay unlimited.
    EXPECT_EQ(stack.CanFit(1000), c.size == -1);
    EXPECT_EQ(stack.Push(&MakeItem()), c.pushAccepted);
    EXPECT_EQ(stack.Count(), c.held + (c.pushAccepted ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StackCapacityTest,
                         ::testing::Values(CapacityCase{-1, 0, -1, false, true, true, true},
                                           CapacityCase{-1, 5, -1, false, true, true, true},
                                           CapacityCase{0, 0, 0, true, false, false, false},
                                           CapacityCase{3, 2, 3, false, true, true, true},
                                           CapacityCase{3, 3, 3, true, true, false, false},
                                           CapacityCase{3, 3, 2, false, false, false, true}));

class StackTest : public ResourceFixture {
  protected:
    // Records only what happens after the call, so a test subscribes once its setup pushes are
    // done. Each event adds one sender but may add several items. The handler captures the
    // fixture, whose lists have to outlive the events.
    void Watch(ResourceStackController& stack) {
        stack.OnStackChanged.Subscribe(
            [this](Object* sender, const StackChangedEventArgs<ResourceController>& args) {
                senders.push_back(sender);
                added.insert(added.end(), args.added.begin(), args.added.end());
                removed.insert(removed.end(), args.removed.begin(), args.removed.end());
            });
    }
    std::vector<Object*> senders;
    std::vector<ResourceController*> added;
    std::vector<ResourceController*> removed;
};

TEST_F(StackTest, PushParentsUnderTheContainerAndPopTakesTheTopBackToTheRoot) {
    ResourceStackController& stack = MakeStack(-1, {0, 2, 0});
    Watch(stack);
    ResourceController& a = MakeItem({1, 0, 0}, "a");
    ResourceController& b = MakeItem({2, 0, 0}, "b");
    ASSERT_TRUE(stack.Push(&a));
    ASSERT_TRUE(stack.Push(&b));
    EXPECT_EQ(a.GetTransform().Parent(), stack.StackContainer());
    // The container is at y = 2, so keeping the world position means the item's local position was
    // recalculated when it was parented.
    EXPECT_EQ(a.GetTransform().Position(), glm::vec3(1, 0, 0)) << "the plain stack keeps the world position";
    EXPECT_EQ(stack.GetItemAt(0), &a);

    EXPECT_EQ(stack.Pop(), &b);
    EXPECT_EQ(b.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Position(), glm::vec3(2, 0, 0));
    EXPECT_THAT(added, ElementsAre(&a, &b));
    EXPECT_THAT(removed, ElementsAre(&b));
    EXPECT_THAT(senders, ElementsAre(&stack, &stack, &stack));

    stack.Remove(&a);
    // A pop from an empty stack returns null and reports no removal: the list checked next still
    // ends with a.
    EXPECT_EQ(stack.Pop(), nullptr) << "empty";
    EXPECT_THAT(removed, ElementsAre(&b, &a));
}

TEST_F(StackTest, ItemsHeldElsewhereOrAlreadyHeldAreLeftAlone) {
    ResourceStackController& mine = MakeStack();
    ResourceStackController& other = MakeStack();
    ResourceController& item = MakeItem();
    ASSERT_TRUE(other.Push(&item));
    Watch(mine);
    // The item belongs to the other stack, so this call must neither detach it nor raise an event.
    mine.Remove(&item);
    EXPECT_EQ(item.GetTransform().Parent(), other.StackContainer())
        << "not detached from the stack holding it";
    EXPECT_FALSE(other.Push(&item)) << "held already";
    EXPECT_FALSE(mine.Push(nullptr));
    EXPECT_EQ(other.Count(), 1);
    // Only the first stack is watched, so this covers its two refused calls: removing a foreign
    // item and pushing null.
    EXPECT_TRUE(senders.empty());
}

TEST_F(StackTest, PopDropsDestroyedItemsOnTheTop) {
    ResourceStackController& stack = MakeStack();
    ResourceController& bottom = MakeItem();
    ResourceController& top = MakeItem();
    stack.Push(&bottom);
    stack.Push(&top);
    GetWorld().DestroyImmediate(top.GetSceneObject());
    // A destroyed item keeps its place and reads as null until Pop reaches it. Pop then discards
    // it and returns the next living item, which leaves the stack empty.
    EXPECT_EQ(stack.GetItemAt(1), nullptr);
    EXPECT_EQ(stack.Pop(), &bottom);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(StackTest, MoneyStackHoldsItsItemsUnderItsContainer) {
    SceneObject& object = Create("money");
    auto& money = object.AddComponent<MoneyStackController>();
    money.SetSize(1);
    ResourceController& coin = MakeItem({0, 1, 0});
    ASSERT_TRUE(money.Push(&coin));
    // With a size of 1 the second push is refused, so the pop below returns the first coin.
    EXPECT_FALSE(money.Push(&MakeItem()));
    EXPECT_EQ(money.Pop(), &coin);
    EXPECT_EQ(coin.GetTransform().Position(), glm::vec3(0, 1, 0));
}

TEST_F(StackTest, DisplaySlotsAreReservedInOrderAndFreedWhenTheirItemLeaves) {
    SceneObject& object = Create("display");
    // Kept inactive until the slots are listed, so the creation step finds all three. The size of
    // 3 follows from that list, as SetSize is not called here.
    object.SetActive(false);
    auto& display = object.AddComponent<DisplayStackController>();
    std::vector<Transform*> slots;
    for (int i = 0; i < 3; ++i) {
        Transform& slot = Create("slot").GetTransform();
        slot.SetPosition({static_cast<float>(i), 0, 5});
        display.positions.emplace_back(&slot);
        slots.push_back(&slot);
    }
    object.SetActive(true);
    EXPECT_EQ(display.Size(), 3);

    std::vector<ResourceController*> items;
    for (int i = 0; i < 3; ++i) {
        ResourceController& item = MakeItem({9, 9, 9});
        // Asking for a slot reserves it for that item, and the push that follows puts the item
        // into the same slot.
        EXPECT_EQ(display.GetNextPositionTransform(&item), slots[i]);
        ASSERT_TRUE(display.Push(&item));
        EXPECT_EQ(item.GetTransform().Position(), slots[i]->Position()) << "snapped into its slot";
        items.push_back(&item);
    }
    EXPECT_EQ(display.GetNextPositionTransform(&MakeItem()), nullptr) << "every slot reserved";

    EXPECT_EQ(display.Pop(), items[2]);
    EXPECT_EQ(items[2]->GetTransform().Parent(), nullptr);
    ResourceController& next = MakeItem();
    EXPECT_EQ(display.GetNextPositionTransform(&next), slots[2]);
    ASSERT_TRUE(display.Push(&next));

    // Leaving from the middle frees the middle slot, and the next item takes it rather than a held one.
    display.Remove(items[1]);
    ResourceController& late = MakeItem();
    // Pushed without asking for a slot first, so Push has to find one itself. Two items are held
    // at this point, and a slot picked by count would be slots[2], which is taken; the search has
    // to find the free slots[1].
    ASSERT_TRUE(display.Push(&late));
    EXPECT_EQ(late.GetTransform().Parent(), slots[1]);
    EXPECT_EQ(next.GetTransform().Parent(), slots[2]);
}

}  // namespace
}  // namespace engine::testing
