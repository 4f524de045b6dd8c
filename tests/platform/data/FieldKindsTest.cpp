/*
 * Reads objects from JSON held in the test and checks the resulting members one by one, then
 * copies the object and checks that the copy refers to its own parts. Build wraps a test's field
 * values in a small fixed hierarchy, so the ids used in those values must match the ones it
 * assigns. A second test covers fields and methods that a component gets from its base type.
 */
#include <gmock/gmock.h>

#include "DataTestFixture.h"
#include "DataTypes.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDocument.h"

using engine::Json;
using engine::Ref;
using engine::SceneObject;
using ::testing::ElementsAre;

namespace datatest {
namespace {

class FieldKindsTest : public DataTestFixture {
protected:
    // Builds one object with an Everything and a Door from a scene-file objects list.
    Everything* Build(const std::string& fields) {
        // The ids that the caller's fields can refer to are 1 for the root, 2 for Everything, 3
        // for Door and 4 for the child. The argument is pasted in as text, so it must be a
        // complete JSON object, braces included.
        const Json objects = Json::parse(R"([
          {"id": 1, "name": "root", "components": [
            {"type": "datatest::Everything", "id": 2, "fields": )" + fields + R"(},
            {"type": "datatest::Door", "id": 3}]},
          {"id": 4, "name": "child", "parent": 1}])");
        // The name only labels error messages; the objects come from the string above and not from
        // a file.
        engine::ReadContext context = Assets().MakeContext("test.scene.json");
        engine::ObjectDocument::Built built;
        // Declared before the read and closed on return, so the whole hierarchy is built within
        // one batch.
        engine::World::LifecycleBatch batch(GetWorld(), engine::World::LifecycleBatch::Order::ExecutionOrder);
        // On failure the message is kept in the fixture, so the caller's null check can print it.
        if (!engine::ObjectDocument::Read(GetWorld(), GetWorld().ActiveScene(), objects, context, nullptr, built)) {
            error = context.Error();
            return nullptr;
        }
        // Object 4 has a parent, so it is no root, and the first root is the object with id 1.
        return built.roots[0]->GetComponent<Everything>();
    }
    std::string error;
};

TEST_F(FieldKindsTest, EveryKindReadsFromDataAndSurvivesACopy) {
    // Written before Build, because the palette field names this path and is resolved while the
    // objects are read.
    WriteAsset("palettes/warm.asset.json",
               R"({"type": "datatest::Palette", "fields": {"main": "#FF8000", "extra": [[0, 0, 1]]}})");
    Everything* e = Build(R"({
        "flag": true, "count": -7, "big": 4000000000, "speed": 2.5, "precise": 0.1, "label": "héllo",
        "mood": "Sleepy", "actors": ["Player", "Roller"], "size2": [1, 2], "position": [1, 2, 3],
        "tint4": [0.1, 0.2, 0.3, 0.4], "turn": [0, 90, 0], "color": [1, 0, 0, 0.5],
        "object": 4, "transform": 4, "door": 3, "palette": "palettes/warm.asset.json", "objects": [4, null, 1],
        "triple": [1, 2, 3], "offsets": [{"amount": 0.5, "range": [0.2, 0.4]}], "single": {"amount": 3},
        "onDone": [{"target": 3, "method": "OpenBy", "argument": 2}]})");
    ASSERT_NE(e, nullptr) << error;
    SceneObject& child = e->GetTransform().GetChild(0).GetSceneObject();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -7);
    // Larger than 2147483647, the highest int, so the value survives only if it is read as
    // unsigned.
    EXPECT_EQ(e->big, 4000000000u);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_DOUBLE_EQ(e->precise, 0.1);
    EXPECT_EQ(e->label, "héllo");
    EXPECT_EQ(e->mood, Mood::Sleepy);
    // Player is 1 and Roller is 4, and the two names combine to 5.
    EXPECT_EQ(e->actors, static_cast<Actors>(5));
    EXPECT_EQ(e->size2, glm::vec2(1, 2));
    EXPECT_EQ(e->position, glm::vec3(1, 2, 3));
    // A turn of 90 degrees about y takes the z axis to the x axis. The tolerance allows for
    // rounding in the sine and cosine.
    EXPECT_NEAR((e->turn * glm::vec3(0, 0, 1)).x, 1, 1e-5f);
    EXPECT_EQ(e->color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(e->object.Get(), &child);
    EXPECT_EQ(e->transform.Get(), &child.GetTransform());
    EXPECT_EQ(e->door.Get(), e->GetComponent<Door>());
    ASSERT_TRUE(e->palette);
    // The green byte 80 in hex is 128, so the channel is 128 / 255, about 0.502.
    EXPECT_NEAR(e->palette->main.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(e->palette->extra.size(), 1u);
    // The null entry becomes an empty reference and keeps its position, so the list still has
    // three items.
    EXPECT_THAT(e->objects, ElementsAre(Ref<SceneObject>(child), Ref<SceneObject>(), Ref<SceneObject>(e->GetSceneObject())));
    EXPECT_THAT(e->triple, ElementsAre(1, 2, 3));
    ASSERT_EQ(e->offsets.size(), 1u);
    EXPECT_FLOAT_EQ(e->offsets[0].range.y, 0.4f);
    EXPECT_FLOAT_EQ(e->single.amount, 3);
    // Calls OpenBy(2) on the original's door, raising its count to 1 before the copy is made. The
    // count checks at the end rely on this order.
    e->onDone.Invoke();
    EXPECT_FLOAT_EQ(e->GetComponent<Door>()->lastAmount, 2);

    // The copy goes through writing and reading the same declarations.
    SceneObject* copy = engine::Instantiation::Instantiate(GetWorld(), e->GetSceneObject());
    // Instantiate has no error parameter, so the last log line is shown as the reason.
    ASSERT_NE(copy, nullptr) << (log_.Lines().empty() ? "" : log_.Lines().back().text);
    auto* c = copy->GetComponent<Everything>();
    SceneObject& copiedChild = copy->GetTransform().GetChild(0).GetSceneObject();
    std::vector<Ref<engine::Object>> externals;
    // Compared before the copy's event is invoked, since that call raises the copied door's count
    // and the two documents would then differ.
    EXPECT_EQ(engine::ObjectDocument::Write(*copy, externals), engine::ObjectDocument::Write(e->GetSceneObject(), externals))
        << "the copy writes back exactly like the original";
    // The hierarchy refers only to its own objects and to an asset, and the asset does not count
    // as an outside reference.
    EXPECT_TRUE(externals.empty());
    EXPECT_EQ(c->object.Get(), &copiedChild);
    EXPECT_EQ(c->door.Get(), copy->GetComponent<Door>());
    EXPECT_EQ(c->palette.Get(), e->palette.Get()) << "assets are shared, not copied";
    c->onDone.Invoke();
    EXPECT_EQ(copy->GetComponent<Door>()->opened, 2) << "the copied count plus the copy's own call";
    EXPECT_EQ(e->GetComponent<Door>()->opened, 1) << "the original's door was not called by the copy";
}

// The event targets a Derived component but names a method declared on Base, so the lookup has to
// go through to the base type.
TEST_F(FieldKindsTest, SubclassesReadTheirBaseFieldsAndCallBaseMethods) {
    const auto& derived = *engine::TypeRegistry::Global().Find("datatest::Derived");
    // These are hard asserts because the rest of the test reads and calls exactly these members.
    ASSERT_NE(derived.FindField("health"), nullptr);
    ASSERT_NE(derived.FindField("armour"), nullptr);
    ASSERT_NE(derived.FindMethod("Heal"), nullptr);
    EXPECT_EQ(derived.base, engine::TypeRegistry::Global().Find("datatest::Base"));
    // Only the Derived component needs an id, as the event's target; nothing refers to the
    // Everything component, so it has none.
    const Json objects = Json::parse(R"([{"id": 1, "components": [
        {"type": "datatest::Derived", "id": 2, "fields": {"health": 3, "armour": 4}},
        {"type": "datatest::Everything", "fields": {"onDone": [{"target": 2, "method": "Heal"}]}}]}])");
    engine::ReadContext context = Assets().MakeContext("test.scene.json");
    engine::ObjectDocument::Built built;
    ASSERT_TRUE(engine::ObjectDocument::Read(GetWorld(), GetWorld().ActiveScene(), objects, context, nullptr, built))
        << context.Error();
    auto* made = built.roots[0]->GetComponent<Derived>();
    EXPECT_FLOAT_EQ(made->health, 3);
    EXPECT_EQ(made->armour, 4);
    built.roots[0]->GetComponent<Everything>()->onDone.Invoke();
    // Health was read as 3, and one call to Heal adds 1.
    EXPECT_FLOAT_EQ(made->health, 4);
}

}  // namespace
}  // namespace datatest
