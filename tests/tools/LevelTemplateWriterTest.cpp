/*
 * Checks the level document that LevelTemplateWriter makes from road data. Road writes a road
 * asset as JSON text and loads it, Build hands the loaded road to the writer, and Named, Component
 * and Position pick values out of the resulting JSON. The layout tests compare positions, ids and
 * component fields with numbers worked out from a straight road 7 wide and 100 long. The last test
 * calls the writer directly, because Build expects success, and compares the exact error text for
 * roads that must be refused.
 */
#include <cmath>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "LevelTemplateWriter.h"
#include "support/AssetFixture.h"
#include "types/AllTypes.h"

namespace {

using engine::Json;

/// Road data written as a file and loaded as the tool loads it.
class LevelTemplateWriterTest : public engine::testing::AssetFixture {
  protected:
    // Runs before the test body, so the types are registered by the time Road loads a file that
    // names its type as a string.
    LevelTemplateWriterTest() { RegisterAllTypes(); }

    /// A road 7 wide, by default straight and 100 long along +z, with the given segments and props.
    RunnerBuilder::RunnerRoadData* Road(const std::string& segments, const std::string& props = "{}",
                                        const std::string& points = "[[0, 0, 0], [0, 0, 100]]") {
        // Assets load once per path, so every road gets a file of its own.
        const std::string path = fmt::format("roads/test{}.road.asset.json", ++roads_);
        // Doubled braces are fmt's escape for literal ones; the single pairs take points, props
        // and segments in that order. The three go in as raw JSON text without quotes, so a caller
        // must pass valid JSON.
        WriteAsset(path, fmt::format(R"({{"type": "RunnerBuilder::RunnerRoadData", "fields": {{
                       "levelName": "Test", "path": {}, "roadWidth": 7, "spacing": 0.5,
                       "endPlatformLength": 10, "props": {}, "segments": {}}}}})",
                                     points, props, segments));
        std::string error;
        auto* road = Assets().Load<RunnerBuilder::RunnerRoadData>(path, error);
        EXPECT_NE(road, nullptr) << error;
        return road;
    }

    // Writes the road and returns the level, printing the writer's error if it fails. The source
    // path given to the writer is the same constant for every road, so two roads loaded from
    // different files can still give identical documents. Leaving out `enemies` means no enemy
    // template, which suits roads without enemy segments.
    Json Build(const RunnerBuilder::RunnerRoadData& road, const roadbuilder::EnemyObjects& enemies = {}) {
        Json level;
        std::string error;
        EXPECT_TRUE(roadbuilder::LevelTemplateWriter::Write(road, "roads/test.road.asset.json", level, error,
                                                            enemies))
            << error;
        return level;
    }

    // Returns the first object with that name, as a reference into `level`, so the caller must
    // keep the level in a variable while it uses the result. Names need not be unique: the enemy
    // copies each bring a "Label", and a test that wants them all has to loop. A missing name
    // throws, which fails the test or satisfies an EXPECT_THROW.
    static const Json& Named(const Json& level, const std::string& name) {
        for (const Json& object : level.at("objects")) {
            if (object.at("name") == name) return object;
        }
        throw std::runtime_error("no object " + name);
    }
    // The position is the one stored in the object's own transform, relative to its parent: an
    // enemy in a group at z 40 reads as (-2, 0, 1), not as a point on the road.
    static glm::vec3 Position(const Json& object) {
        const Json& position = object.at("transform").at("position");
        return {position[0].get<float>(), position[1].get<float>(), position[2].get<float>()};
    }
    // Finds a component by its full type string, including a namespace where the type has one.
    // Like Named, it returns a reference into the level and throws when nothing matches.
    static const Json& Component(const Json& object, const std::string& type) {
        for (const Json& component : object.at("components")) {
            if (component.at("type") == type) return component;
        }
        throw std::runtime_error("no component " + type);
    }

    // Increased before use, so the first road of a test is test1. Googletest builds a new fixture
    // for each test, so the count starts again every time.
    int roads_ = 0;

    // A row as wide as the road, halfway along it, with one gate of each type used here. Neither
    // gate has a name, so the writer names them after the row and their place in it, counted from
    // 1: "Row Gate 1" and "Row Gate 2".
    static constexpr const char* kTwoGates =
        R"([{"name": "Row", "size": [7, 2.5, 0.6], "node": {"percent": 0.5},
        "gates": [{"gateType": "Power", "operation": "Sum", "value": 5},
                  {"gateType": "Size", "orientation": "Horizontal", "operation": "Divide", "value": 2}]}])";
};

// Follows the second gate, since its offset, its type and its orientation all differ from what a
// single default gate would show.
TEST_F(LevelTemplateWriterTest, LaysARowOfGatesAcrossTheRoadAtItsNode) {
    const Json level = Build(*Road(kTwoGates));
    // Percent is a fraction of the path: 0.5 of 100 puts the row at z 50.
    EXPECT_EQ(Position(Named(level, "Row")), glm::vec3(0, 0, 50));
    const Json& right = Named(level, "Row Gate 2");
    EXPECT_EQ(right.at("parent"), Named(level, "Row").at("id"));
    // The two gates share 7 - 0.5 = 6.5, so each is 3.25 wide. The row runs from -3.5 to 3.5; the
    // second gate covers 0.25 to 3.5 and its centre is 1.875.
    EXPECT_NEAR(Position(right).x, 1.875f, 1e-5f)
        << "two gates of 3.25 with a gap of 0.5 fill the 7 of the row";
    // The collider takes the gate's share of the width and the row's own height and depth. The
    // comparison is exact, so 0.6 must come out as 0.6 and not as the nearest float widened to a
    // double.
    EXPECT_EQ(Component(right, "BoxCollider").at("fields").at("size"), Json::array({3.25, 2.5, 0.6}));
    const Json& gate = Component(right, "GateSizePowerController").at("fields");
    EXPECT_EQ(gate.at("operation"), "Divide");
    EXPECT_EQ(gate.at("orientation"), "Horizontal");
    // The trigger refers to the controller component by that component's id, not by the id of the
    // object both sit on.
    EXPECT_EQ(Component(right, "InteractionTrigger").at("fields").at("controller"),
              Component(right, "GateSizePowerController").at("id"));
}

/// A stand-in for the enemy template: a root with the controller and a child that refers back to it.
Json EnemyObjects(int firstId) {
    // Ids run on from `firstId`: the root has firstId, its controller +1, the label +2 and the
    // label's controller +3. The label's `enemy` field holds the controller's id, so a copy is
    // right only if this inner reference moves along with the ids. The long duration is what 0.3
    // becomes when a float is widened to a double; it gives the writer a number to round.
    return Json::array(
        {{{"id", firstId},
          {"name", "Enemy"},
          {"parent", nullptr},
          {"components",
           {{{"type", "RunnerBuilder::EnemyController"}, {"id", firstId + 1}, {"fields", {{"power", 5}}}}}}},
         {{"id", firstId + 2},
          {"name", "Label"},
          {"parent", firstId},
          {"components",
           {{{"type", "PowerEnemyUIController"},
             {"id", firstId + 3},
             {"fields", {{"enemy", firstId + 1}, {"duration", 0.30000001192092896}}}}}}}});
}

// Covers both ways to name an enemy, by default and by hand, and then checks that the two copies
// of the template do not share or mix up ids.
TEST_F(LevelTemplateWriterTest, PlacesAGroupOfEnemiesWithTheirPowersOnTheSegment) {
    const Json level =
        Build(*Road(R"([{"name": "Group", "kind": "Enemies", "size": [7, 2, 4], "node": {"percent": 0.4},
        "enemies": [{"power": 12, "x": -2, "z": 1}, {"name": "Boss Guard", "power": 30.5}]}])"),
              EnemyObjects);
    const Json& group = Named(level, "Group");
    // 0.4 of the 100 long path is z 40.
    EXPECT_EQ(Position(group), glm::vec3(0, 0, 40));
    const Json& first = Named(level, "Group Enemy 1");
    EXPECT_EQ(first.at("parent"), group.at("id"));
    EXPECT_EQ(Position(first), glm::vec3(-2, 0, 1));
    EXPECT_EQ(first.at("transform").at("rotation"), Json::array({0, 180, 0}))
        << "facing the oncoming vehicle";
    EXPECT_EQ(Component(first, "RunnerBuilder::EnemyController").at("fields").at("power"), 12);
    // The power from the road data replaces the 5 that the template carries.
    EXPECT_EQ(
        Component(Named(level, "Boss Guard"), "RunnerBuilder::EnemyController").at("fields").at("power"),
        30.5);

    // One set takes the ids of objects and components together, because a reference field holds a
    // bare number and a component id equal to an object id would make it ambiguous.
    std::set<int> ids;
    int labels = 0;
    for (const Json& object : level.at("objects")) {
        EXPECT_TRUE(ids.insert(object.at("id").get<int>()).second) << object.at("name");
        for (const Json& component : object.value("components", Json::array())) {
            EXPECT_TRUE(ids.insert(component.at("id").get<int>()).second) << component.at("type");
        }
        // Comes after the id checks, so objects other than labels are still tested for unique ids
        // before they are skipped.
        if (object.at("name") != "Label") continue;
        ++labels;
        const Json& label = Component(object, "PowerEnemyUIController").at("fields");
        EXPECT_EQ(label.at("duration"), 0.3) << "copied numbers are tidied";
        // In the template the label's parent is firstId and its enemy firstId + 1. The difference
        // of 1 must survive in both copies, whatever ids they get.
        EXPECT_EQ(label.at("enemy"), object.at("parent").get<int>() + 1) << "each label names its own enemy";
    }
    // One label per enemy. Without this count the checks inside the loop would also pass if no
    // label had been copied.
    EXPECT_EQ(labels, 2);
}

// The scenery is random in look but fixed by the seed, so building a level again gives the same
// text. The two roads with seed 4 come from different files, which also shows that the file they
// were loaded from does not leak into the document.
TEST_F(LevelTemplateWriterTest, TheSameRoadDataGivesTheSameDocumentAndTheSeedMovesTheScenery) {
    const std::string props = R"({"trees": 20, "rocks": 10, "seed": 4})";
    const std::string first = Build(*Road(kTwoGates, props)).dump(1);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole documents.
    EXPECT_TRUE(Build(*Road(kTwoGates, props)).dump(1) == first);
    EXPECT_TRUE(Build(*Road(kTwoGates, R"({"trees": 20, "rocks": 10, "seed": 5})")).dump(1) != first);
}

TEST_F(LevelTemplateWriterTest, ARoadWithALookGetsAnEnvironmentObjectAndOneWithoutKeepsTheScenes) {
    RunnerBuilder::RunnerRoadData* road = Road(kTwoGates);
    // The loaded road has no `environment` set, and Named throws because the writer added no such
    // object.
    EXPECT_THROW(Named(Build(*road), "Environment"), std::runtime_error);
    // The values are flags, combined through int because the result has to be cast back to the
    // enum. The writer must turn the combination into a list with one name per flag, as the
    // expected fields below show.
    road->environment = static_cast<Backgrounds>(static_cast<int>(Backgrounds::Mountains1) |
                                                 static_cast<int>(Backgrounds::Circus1));
    const Json level = Build(*road);
    const Json& environment = Named(level, "Environment");
    // The environment hangs under the first object in the document.
    EXPECT_EQ(environment.at("parent"), level.at("objects")[0].at("id"));
    EXPECT_EQ(Component(environment, "SetEnvironment").at("fields"),
              Json::parse(R"({"background": ["Mountains1", "Circus1"],
                              "environments": "environments/environments.asset.json"})"));
}

// Distances are measured from the middle of a straight road along z, so the absolute x is the
// distance from the centre line. Half the width is 3.5; posts stand 1 beyond that at 4.5, and
// trees and rocks must start 3 beyond it at 6.5 or further.
TEST_F(LevelTemplateWriterTest, PostsAndSceneryStandOffTheAsphalt) {
    const Json level = Build(*Road("[]", R"({"postSpacing": 10, "postMargin": 1, "trees": 40, "rocks": 40,
                                          "scatterMargin": 3, "seed": 9})"));
    int posts = 0, scattered = 0;
    for (const Json& object : level.at("objects")) {
        const std::string name = object.at("name");
        // The test for "transform" comes first because Position would throw on an object without
        // one. The parent test keeps to objects directly under id 1, whose x can be read as a
        // distance from the road; parts nested deeper have positions relative to something else.
        if (!object.contains("transform") || object.at("parent") != 1) continue;
        const float across = std::abs(Position(object).x);
        if (name.starts_with("Post ")) {
            ++posts;
            EXPECT_NEAR(across, 4.5f, 1e-5f) << name;
        } else if (name.starts_with("Tree ") || name.starts_with("Rock ")) {
            ++scattered;
            EXPECT_GE(across, 6.5f) << name;
        }
    }
    // Posts at 0, 10, up to 100 make 11 on a side, both ends included, so 22 in all.
    EXPECT_EQ(posts, 22) << "both sides, every 10 along the 100 of the road";
    // 80 were asked for. The test accepts any number above 60, so it proves that scenery is there
    // without fixing how many pieces are placed.
    EXPECT_GT(scattered, 60);
}

// The first stone has defaults for name and radius, the second sets everything, so both paths
// through the stone data are covered. A stone's `across` becomes its x within the row.
TEST_F(LevelTemplateWriterTest, AStoneRowStandsItsStonesAcrossTheRoadInTriggersForTheRoller) {
    const Json level = Build(*Road(R"([{"name": "Rocks", "kind": "Stones", "size": [7, 3, 3],
        "node": {"percent": 0.5}, "stones": [{"power": 3, "across": -1.75}, {"name": "Boulder", "power": 60,
        "across": 1.75, "radius": 1.2, "timeout": 1.5}]}])"));
    const Json& row = Named(level, "Rocks");
    const Json& segment = Component(row, "RunnerBuilder::StoneSegmentController");
    // An ASSERT, since the next check indexes entry 1 of this array. The entries are object ids in
    // the order of the stones in the road data, so Boulder is the second.
    ASSERT_EQ(segment.at("fields").at("objectPositions").size(), 2u);
    const Json& boulder = Named(level, "Boulder");
    EXPECT_EQ(segment.at("fields").at("objectPositions")[1], boulder.at("id"));
    EXPECT_EQ(boulder.at("parent"), row.at("id"));
    EXPECT_FLOAT_EQ(Position(boulder).x, 1.75f);
    EXPECT_FLOAT_EQ(Position(Named(level, "Rocks Stone 1")).x, -1.75f);
    const Json& stone = Component(boulder, "StoneInteractionController").at("fields");
    EXPECT_EQ(stone.at("power"), 60);
    EXPECT_EQ(stone.at("timeout"), 1.5);
    EXPECT_EQ(stone.at("repeats"), false);
    EXPECT_EQ(stone.at("stoneResource"), "resources/brick.template.json");
    EXPECT_EQ(Component(boulder, "InteractionTrigger").at("fields").at("actorType"), Json::array({"Roller"}));
    EXPECT_EQ(Component(boulder, "BoxCollider").at("fields").at("isTrigger"), true);
    // The field name begins with a capital here, and it holds the id of the interaction component,
    // not of the boulder object.
    EXPECT_EQ(Component(boulder, "PowerStoneUIController").at("fields").at("Stone"),
              Component(boulder, "StoneInteractionController").at("id"))
        << "the label shows the stone's own power";
}

// Each table row breaks one rule, and the expected text names the segment, gate, stone or enemy at
// fault. Comparing the whole message also fixes which rule is reported.
TEST_F(LevelTemplateWriterTest, RefusesRoadDataItCannotLayOutNamingThePlace) {
    struct Case {
        const char* segments;
        const char* error;
    };
    // Unnamed parts are reported by their default name, counted from 1, as in 'Row Gate 2'. Sizes
    // are chosen just past a limit: three gates need two gaps of 0.5, which use up a segment 1
    // wide; a stone at 4 is beyond half of 7, and an enemy at 2.5 is beyond half of 4.
    const Case cases[] = {
        {R"([{"name": "Row", "size": [7, 2, 1], "node": {"percent": 0.5},
              "gates": [{"operation": "Sum", "value": 1}, {"name": "Halver", "operation": "Divide", "value": 0}]}])",
         "gate 'Halver' divides by 0"},
        {R"([{"name": "Row", "size": [7, 2, 1], "node": {"percent": 0.5},
              "gates": [{"operation": "Sum", "value": 1}, {"operation": "Divide", "value": 0}]}])",
         "gate 'Row Gate 2' divides by 0"},
        {R"([{"name": "Far", "node": {"percent": 1.5}, "gates": [{"value": 1}]}])",
         "segment 'Far' lies off the path (percent 1.5)"},
        {R"([{"name": "Empty", "node": {"percent": 0.5}}])", "segment 'Empty' has no gates"},
        {R"([{"name": "Narrow", "size": [1, 2, 1], "node": {"percent": 0.5},
              "gates": [{"value": 1}, {"value": 2}, {"value": 3}]}])",
         "segment 'Narrow' is too narrow for 3 gates"},
        {R"([{"name": "Bare", "kind": "Stones", "node": {"percent": 0.5}}])", "segment 'Bare' has no stones"},
        {R"([{"name": "Row", "kind": "Stones", "size": [7, 3, 3], "node": {"percent": 0.5},
              "stones": [{"power": 1}, {"power": 2, "radius": 0}]}])",
         "stone 'Row Stone 2' has a radius of 0 (more than 0, at most the segment's width)"},
        {R"([{"name": "Row", "kind": "Stones", "size": [7, 3, 3], "node": {"percent": 0.5},
              "stones": [{"name": "Stray", "across": 4}]}])",
         "stone 'Stray' stands outside its segment (4 across)"},
        {R"([{"name": "Nobody", "kind": "Enemies", "node": {"percent": 0.5}}])",
         "segment 'Nobody' has no enemies"},
        {R"([{"name": "G", "kind": "Enemies", "size": [4, 2, 2], "node": {"percent": 0.5},
              "enemies": [{"x": 2.5}]}])",
         "enemy 'G Enemy 1' stands outside its segment"},
        {R"([{"name": "G", "kind": "Enemies", "size": [4, 2, 2], "node": {"percent": 0.5},
              "enemies": [{"power": 1}, {"power": -3}]}])",
         "enemy 'G Enemy 2' needs a finite power of 0 or more"},
    };
    for (const Case& entry : cases) {
        Json level;
        std::string error;
        // The enemy template is passed for every row, so that the enemy rows fail for their own
        // fault and not for a missing template.
        EXPECT_FALSE(roadbuilder::LevelTemplateWriter::Write(
            *Road(entry.segments), "roads/test.road.asset.json", level, error, EnemyObjects));
        EXPECT_EQ(error, entry.error);
    }
    // The path cases need a separate struct because they vary the points and the props, and leave
    // the segments empty.
    struct PathCase {
        const char* path;
        const char* props;
        const char* error;
    };
    // In the last row every point is within the 100000 limit, but the path runs 90000 out and
    // 180000 back. At one post per 10 that is about 27000 on each edge, far above 5000.
    const PathCase paths[] = {
        {"[[0, 0, 0]]", "{}", "the path needs at least two points"},
        {"[[0, 0, 0], [0, 0, 1e6]]", "{}", "the path must stay within 100000 of the origin"},
        {"[[0, 0, 0], [0, 0, 90000], [0, 0, -90000]]", R"({"postSpacing": 10})",
         "more than 5000 posts along each edge: space them wider"},
    };
    for (const PathCase& entry : paths) {
        Json level;
        std::string error;
        EXPECT_FALSE(roadbuilder::LevelTemplateWriter::Write(*Road("[]", entry.props, entry.path),
                                                             "roads/test.road.asset.json", level, error));
        EXPECT_EQ(error, entry.error);
    }
    Json level;
    std::string error;
    // The enemy itself is valid with default values; the call leaves out the template argument,
    // and that alone must make it fail.
    EXPECT_FALSE(roadbuilder::LevelTemplateWriter::Write(
        *Road(R"([{"name": "G", "kind": "Enemies", "node": {"percent": 0.5}, "enemies": [{}]}])"),
        "roads/test.road.asset.json", level, error));
    EXPECT_EQ(error, "the road has enemies but no enemy template");
    // Reuses Case for its two strings: here `segments` holds the props text, and the loop below
    // passes it to Road as props with an empty segment list.
    const Case props[] = {
        {R"({"postSpacing": 0.001})", "posts must stand at least 1 apart (postSpacing 0.001)"},
        {R"({"trees": 1000000})", "1000000 trees: between 0 and 5000 can be scattered"},
        {R"({"rocks": -1})", "-1 rocks: between 0 and 5000 can be scattered"},
    };
    for (const Case& entry : props) {
        Json level;
        std::string error;
        EXPECT_FALSE(roadbuilder::LevelTemplateWriter::Write(*Road("[]", entry.segments),
                                                             "roads/test.road.asset.json", level, error));
        EXPECT_EQ(error, entry.error);
    }
}

}  // namespace
