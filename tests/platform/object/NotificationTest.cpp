/*
 * Checks three ways of notifying listeners: a plain callback list, an event with sender and
 * arguments that several threads may use together, and an event that calls bound methods on
 * objects before its code listeners. The first two need no world; the last uses the world fixture
 * because its targets are components that can be destroyed.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/object/AuthoredEvent.h"
#include "platform/object/CallbackList.h"
#include "platform/object/GuardedEvent.h"
#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

TEST(CallbackListTest, RaisesInOrderAndCallbacksAddedWhileRaisingWaitForTheNextRaise) {
    CallbackList list;
    std::vector<int> calls;
    list.Invoke();  // empty: nothing
    list += [&] { calls.push_back(1); };
    list += [&] {
        calls.push_back(2);
        // Grows the list while it is being walked. The first raise must not reach the new
        // callback; the second does, and adds another that stays unheard.
        list += [&] { calls.push_back(3); };
    };
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre(1, 2));
    list.Invoke();
    EXPECT_THAT(calls, ElementsAre(1, 2, 1, 2, 3));
}

struct Hit {
    int amount;
};

TEST(GuardedEventTest, SubscribersGetSenderAndArgumentsAndUnsubscribingStopsThem) {
    GuardedEvent<Hit> event;
    int total = 0;
    auto first = event.Subscribe([&](Object*, const Hit& hit) { total += hit.amount; });
    event.Subscribe([&](Object*, const Hit& hit) { total += 10 * hit.amount; });
    event.Raise(nullptr, {2});
    // The first subscriber adds 2 and the second 10 * 2, giving 22. After the first leaves,
    // raising 1 adds 10 and gives 32.
    EXPECT_EQ(total, 22);
    EXPECT_TRUE(event.Unsubscribe(first));
    EXPECT_FALSE(event.Unsubscribe(first));
    event.Raise(nullptr, {1});
    EXPECT_EQ(total, 32);
}

TEST(GuardedEventThreadsTest, ConcurrentSubscriptionsAreNeverLost) {
    GuardedEvent<Hit> event;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                auto id = event.Subscribe([](Object*, const Hit&) {});
                // Even rounds unsubscribe again, so each thread leaves 100 of its 200
                // subscriptions and the four threads leave 400.
                if (i % 2 == 0) event.Unsubscribe(id);
                event.Raise(nullptr, {i});
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(event.SubscriberCount(), static_cast<size_t>(kThreads * kPerThread / 2));
}

class Door : public Component {
public:
    int opened = 0;
    float lastArgument = 0;
};

using AuthoredEventTest = WorldFixture;

TEST_F(AuthoredEventTest, BoundMethodsRunOnLiveTargetsThenCodeListeners) {
    // Bindings store the address of this record, so it has to outlive the event; static storage
    // ensures that.
    static const MethodInfo open{"Open", 1, [](Object& target, const MethodArgument& argument) {
                                     auto& door = static_cast<Door&>(target);
                                     ++door.opened;
                                     door.lastArgument = std::get<float>(argument);
                                 }};
    Door& door = Create("door").AddComponent<Door>();
    Door& gone = Create("gone").AddComponent<Door>();
    AuthoredEvent event;
    event.AddBinding({Ref<Object>(door), &open, 2.5f});
    event.AddBinding({Ref<Object>(gone), &open, 1.0f});
    std::vector<int> order;
    // Records the count as the listener sees it: 1 if the bound method has already run, 0 if not.
    event.AddListener([&] { order.push_back(door.opened); });
    GetWorld().DestroyImmediate(gone.GetSceneObject());
    event.Invoke();
    EXPECT_EQ(door.opened, 1);
    EXPECT_FLOAT_EQ(door.lastArgument, 2.5f);
    EXPECT_THAT(order, ElementsAre(1)) << "listeners run after the bound methods";
}

}  // namespace
}  // namespace engine::testing
