/*
 * Checks that queued animations run one after another, that an empty or failed one does not block
 * the rest, and that a scene load rejects the old scene's entries while the queue itself lives on.
 * The tests queue animations whose promises they resolve by hand, and a shared log records starts
 * and completions in order. The fixture also registers a scene that queues an animation while it
 * loads, to tell old entries from new ones.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/CodeSceneLoader.h"
#include "resources/AnimationQueueManager.h"
#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

/// Queues an animation from its creation step, as a component of a freshly loaded scene would.
class QueuesOnAwake : public Component {
  public:
    std::function<void()> queue;

  protected:
    // The loader assigns queue after AddComponent has returned, so this relies on Awake running
    // later in the load; calling a std::function that is still empty would throw.
    void Awake() override { queue(); }
};

class AnimationQueueTest : public WorldFixture {
  protected:
    AnimationQueueTest() {
        auto loader = std::make_unique<CodeSceneLoader>();
        loader->Register("Level", [this](World& world, Scene& scene, std::string&) {
            world.CreateSceneObject("spawner", &scene).AddComponent<QueuesOnAwake>().queue = [this] {
                Track(manager.Queue(Pending("new")), "new");
            };
            return true;
        });
        GetWorld().SetSceneLoader(std::move(loader));
        GetWorld().SetSceneList({{"Level", "level.scene"}});
    }

    /// An animation that logs its start and finishes when the test resolves its promise.
    AnimationQueue::Animation Pending(std::string name) {
        // A promise is added to running when the animation starts, not when it is queued, so the
        // indices follow the order of starts. The returned copy shares its state with the stored
        // one, which is how resolving running[0] moves the queue on.
        return [this, name] {
            log.push_back(name + " starts");
            running.emplace_back();
            return running.back();
        };
    }
    void Track(Promise<> promise, std::string name) {
        // A rejected promise logs nothing here, so a "done" entry proves that the queue resolved
        // it.
        promise.Then([this, name] { log.push_back(name + " done"); });
    }

    /// The holder made for this test's world; each test is a new process life for it.
    static AnimationQueueManager& FreshManager() {
        // The flag is static and outlasts a test, so it is cleared before Instance() is asked for
        // the holder.
        AnimationQueueManager::applicationIsQuitting = false;
        return *AnimationQueueManager::Instance();
    }

    // Initialised after the base fixture has made the world and before the constructor body, whose
    // loader refers to it.
    AnimationQueueManager& manager = FreshManager();
    std::vector<std::string> log;
    std::vector<Promise<>> running;
};

TEST_F(AnimationQueueTest, AnimationsRunOneAtATimeInQueueOrder) {
    Track(manager.Queue(Pending("a")), "a");
    Track(manager.Queue(Pending("b")), "b");
    Track(manager.Queue(Pending("c")), "c");
    EXPECT_THAT(log, ElementsAre("a starts"));
    running[0].Resolve();
    EXPECT_THAT(log, ElementsAre("a starts", "a done", "b starts"));
    running[1].Resolve();
    running[2].Resolve();
    EXPECT_THAT(log, ElementsAre("a starts", "a done", "b starts", "b done", "c starts", "c done"));
    EXPECT_EQ(manager.queue.Count(), 0u);
}

TEST_F(AnimationQueueTest, ActionVariantsGoOnWhenTheirPromiseResolves) {
    Promise<> handed;
    // The queue is empty, so this action runs inside the call and fills handed. Leaving that
    // promise open holds back the entries queued below.
    Track(manager.Queue([&](Promise<> promise) { handed = promise; }), "manual");
    int resolvedRan = 0;
    Track(manager.QueueResolved([&](Promise<> promise) {
        ++resolvedRan;
        EXPECT_EQ(promise.GetState(), PromiseState::Resolved);
    }),
          "resolved");
    Track(manager.Queue(AnimationQueueManager::Action{}), "empty");
    Track(manager.Queue(AnimationQueue::Animation{}), "no promise");
    // A rejected animation still counts as finished: its entry is logged as done and the next one
    // starts.
    Track(manager.Queue([] { return Promise<>::Rejected("broken"); }), "failed");
    Track(manager.Queue(Pending("last")), "last");
    EXPECT_EQ(resolvedRan, 0) << "waits for its turn";
    handed.Resolve();
    EXPECT_EQ(resolvedRan, 1);
    EXPECT_THAT(log, ElementsAre("manual done", "resolved done", "empty done", "no promise done",
                                 "failed done", "last starts"));
}

TEST_F(AnimationQueueTest, AutoResolveCountsRealTimeWhileTheGameIsPaused) {
    GetWorld().GetTime().timeScale = 0;
    // The 0.5 s limit is measured in unscaled time: 0.4 s is too short, and 0.6 s in total is
    // enough although timeScale is 0.
    Track(manager.Queue([](Promise<>) {}, 0.5f), "paused");
    StepSeconds(0.4);
    EXPECT_TRUE(log.empty());
    StepSeconds(0.2);
    EXPECT_THAT(log, ElementsAre("paused done"));
}

TEST_F(AnimationQueueTest, SceneLoadDropsWhatTheOldSceneQueuedAndTheQueueGoesOn) {
    const Promise<> stuck = manager.Queue(Pending("old"));
    // This one waits behind "old" and is dropped before its turn, so it adds no start to the log
    // and no promise to running. That makes running[1] the new scene's animation.
    const Promise<> waiting = manager.Queue(Pending("old too"));
    ASSERT_TRUE(GetWorld().LoadScene(0));
    // The load is carried out during this frame, including the Awake that queues "new".
    StepFrames(1);
    EXPECT_EQ(stuck.GetState(), PromiseState::Rejected);
    EXPECT_EQ(waiting.GetState(), PromiseState::Rejected);
    EXPECT_EQ(AnimationQueueManager::Instance(), &manager) << "the holder survived the load";

    EXPECT_THAT(log, ElementsAre("old starts", "new starts")) << "what the new scene queued is kept and runs";

    running[0].Resolve();  // the old animation finishing late changes nothing
    EXPECT_THAT(log, ElementsAre("old starts", "new starts"));
    running[1].Resolve();
    EXPECT_THAT(log, ElementsAre("old starts", "new starts", "new done"));
}

}  // namespace
}  // namespace engine::testing
