/*
 * Invokes an interaction event that has both an authored binding and a listener added in code, and
 * checks what each of them receives.
 */
#include <gmock/gmock.h>

#include "InteractionFixture.h"
#include "interaction/InteractionEvent.h"

namespace interactiontest {
namespace {

/// Holds an authored InteractionEvent and a method that scene bindings can name.
class StateWatcher : public engine::Component {
public:
    InteractionEvent onState;
    engine::Ref<engine::Object> seen;
    void Saw(engine::Ref<engine::Object> sender) { seen = sender; }

    static void Reflect(engine::TypeBuilder<StateWatcher>& type) {
        // These names are what the authored JSON refers to: onState as the field to fill and Saw
        // as the method to call.
        type.Field("onState", &StateWatcher::onState).Method("Saw", &StateWatcher::Saw);
    }
};

class InteractionEventTest : public InteractionFixture {
protected:
    // Author looks the component's type up in the registry, so it has to be added before the test
    // authors the watcher.
    InteractionEventTest() { engine::TypeRegistry::Global().Add<StateWatcher>(); }
};

TEST_F(InteractionEventTest, BoundCallsGetTheControllerAndCodeListenersTheStateToo) {
    auto& watcher = Create("watcher").AddComponent<StateWatcher>();
    // Reference 1 is the watcher itself, so the event calls back into the component that holds it.
    Author(watcher, R"({"onState": [{"target": 1, "method": "Saw"}]})", {&watcher});
    auto& controller = Create("controller").AddComponent<RecordingController>();
    InteractionState heard = InteractionState::None;
    watcher.onState.AddListener([&](InteractionController* sender, InteractionState state) {
        EXPECT_EQ(sender, &controller);
        heard = state;
    });

    // One call reaches both: Saw stores the sender alone, the listener takes the sender and the
    // state.
    watcher.onState.Invoke(&controller, InteractionState::Interacting);
    EXPECT_EQ(watcher.seen.Get(), &controller);
    EXPECT_EQ(heard, InteractionState::Interacting);
}

}  // namespace
}  // namespace interactiontest
