/*
 * Checks how a change in one idle entity spreads to those that depend on it. Linking subscribes
 * the dependent to its source's OnInvalidate, so validating the source validates its dependents in
 * turn. The test entities write their ids to one shared journal, whose order shows the path a
 * change took. Entities also validate when enabled, so tests clear the journal after set-up and
 * before the change they watch.
 */
#include <string>
#include <vector>

#include "EconomyFixture.h"

namespace economytest {
namespace {

using IdleFramework::IdleEntityController;

/// An entity that records its validations in a shared journal and can be linked to others.
class Entity : public IdleEntityController {
  public:
    std::vector<std::string>* journal = nullptr;
    float value = 0;

    // SetProperty validates only when the new value differs from the stored one, so setting an
    // equal value leaves the journal untouched.
    void SetValue(float next) { SetProperty(value, next); }
    bool Follow(IdleEntityController& source) { return DependOn(source); }
    // The id is written before the base call, because that call raises the event that reaches the
    // dependents. Written afterwards, the ids would come out with dependents ahead of their
    // source.
    void Validate() override {
        if (journal != nullptr) journal->push_back(id);
        IdleEntityController::Validate();
    }
    void Name(std::string name) { id = std::move(name); }
};

class InvalidationTest : public EconomyFixture {
  protected:
    Entity& Add(const std::string& name) {
        engine::SceneObject& object = Create(name);
        // Kept inactive until the id and the journal are set, since activation already validates
        // and would otherwise go unrecorded.
        object.SetActive(false);
        auto& entity = object.AddComponent<Entity>();
        entity.Name(name);
        entity.journal = &journal;
        object.SetActive(true);
        return entity;
    }
    std::vector<std::string> journal;
};

TEST_F(InvalidationTest, AChangeTravelsDepthFirstThroughTheDependentsInSubscriptionOrder) {
    Entity& source = Add("source");
    Entity& first = Add("first");
    Entity& second = Add("second");
    Entity& grandchild = Add("grandchild");
    ASSERT_TRUE(first.Follow(source));
    ASSERT_TRUE(grandchild.Follow(first));
    ASSERT_TRUE(second.Follow(source));
    journal.clear();

    source.SetValue(3);
    // first passes the change on to grandchild before second hears of it; going level by level
    // would put second ahead of grandchild.
    EXPECT_EQ(journal, (std::vector<std::string>{"source", "first", "grandchild", "second"}));
    journal.clear();
    source.SetValue(3);
    EXPECT_TRUE(journal.empty()) << "an equal value is no change";
}

TEST_F(InvalidationTest, NanOverNanIsNoChange) {
    Entity& entity = Add("entity");
    entity.SetValue(std::numeric_limits<float>::quiet_NaN());
    journal.clear();
    // NaN compares unequal even to itself, so a plain inequality test would report a change here
    // every time.
    entity.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(journal.empty());
}

TEST_F(InvalidationTest, SelfLinksAndCyclesAreRefusedWhenLinked) {
    Entity& a = Add("a");
    Entity& b = Add("b");
    Entity& c = Add("c");
    EXPECT_FALSE(a.Follow(a));
    ASSERT_TRUE(b.Follow(a));
    ASSERT_TRUE(c.Follow(b));
    // c already depends on a through b, so this link would close a loop. It is refused when asked
    // for, and the change below still visits each entity once.
    EXPECT_FALSE(a.Follow(c));
    EXPECT_EQ(Errors("refused to depend"), 2u);
    journal.clear();
    a.SetValue(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(InvalidationTest, ACycleMadeOutsideTheLinksStopsWithOneError) {
    Entity& a = Add("a");
    Entity& b = Add("b");
    ASSERT_TRUE(b.Follow(a));
    a.OnInvalidate.Subscribe([&](engine::Object*, const engine::EventArgs&) {});
    // A handler that calls Validate directly goes round the check made when linking. The change
    // runs a, b and into a again, which records its id and then stops with the error.
    b.OnInvalidate.Subscribe([&](engine::Object*, const engine::EventArgs&) { a.Validate(); });
    journal.clear();
    a.SetValue(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(Errors("dependency cycle"), 1u);
}

TEST_F(InvalidationTest, ADestroyedDependentIsNeverCalledAgain) {
    Entity& source = Add("source");
    Entity& dependent = Add("dependent");
    ASSERT_TRUE(dependent.Follow(source));
    EXPECT_EQ(source.OnInvalidate.SubscriberCount(), 1u);
    GetWorld().DestroyImmediate(dependent.GetSceneObject());
    // The destroyed dependent has taken its subscription with it, so the source holds no handler
    // that leads to a dead object.
    EXPECT_EQ(source.OnInvalidate.SubscriberCount(), 0u);
    journal.clear();
    source.SetValue(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"source"}));
}

TEST_F(InvalidationTest, EntitiesValidateWhenEnabledAndBeforeTheirFirstFrame) {
    Entity& entity = Add("entity");
    EXPECT_EQ(journal, (std::vector<std::string>{"entity"})) << "enabled on creation";
    StepFrames(1);
    // One entry comes from being enabled and one from the validation before the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"entity", "entity"}));
    EXPECT_EQ(entity.EntityType(), "Entity");
    EXPECT_EQ(AddCurrency(&Data("gold")).EntityType(), "Currency");
}

}  // namespace
}  // namespace economytest
