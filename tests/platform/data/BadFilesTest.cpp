/*
 * Runs one parameterized test over a table of damaged asset and template files. A row supplies the
 * path, the file text and part of the expected message; the test writes the file into the
 * fixture's assets folder, loads it by path, and compares the result, the message and the number
 * of live objects. The rows are independent because a fresh fixture serves each one. Places in
 * messages are JSON pointers that count list entries from zero, so /objects/1 means the second
 * object, whatever its id is.
 */
#include <gmock/gmock.h>

#include "DataTestFixture.h"
#include "DataTypes.h"
#include "platform/data/AssetDatabase.h"

namespace datatest {
namespace {

// One row of the table. It holds only pointers to string literals, which live as long as the
// program, so copying a row into the test parameters is cheap and leaves nothing dangling.
struct BadFile {
    // Becomes the last part of the test name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* label;
    // Relative to the assets folder. The rows use .asset.json for data assets and .template.json
    // for object templates, and the message normally starts with this path.
    const char* path;
    // The complete file content. In NotJson it is 9 bytes long and ends where a value should
    // follow, so the expected error position is byte 10, just past the end.
    const char* text;
    // A part of the message, not all of it: NotJson stops before the JSON parser's own wording. It
    // must not be empty, since an empty string is found in any message.
    const char* error;
};

// Every damaged file gives one error naming the file and the JSON place, and leaves nothing behind.
const BadFile kBadFiles[] = {
    {"NotJson", "a.asset.json", "{\"type\": ", "a.asset.json: not valid JSON (byte 10): "},
    {"NumberBeyondADouble", "a.asset.json",
     R"({"type": "datatest::Palette", "fields": {"main": [1e999, 1, 1]}})",
     "a.asset.json: not readable JSON: "},
    {"TemplateNumberBeyondADouble", "t.template.json", R"({"objects": [1e400]})",
     "t.template.json: not readable JSON: "},
    {"UnknownAssetType", "a.asset.json", R"({"type": "Nope"})",
     "a.asset.json: /type: unknown data asset type 'Nope'"},
    {"UnknownAssetField", "a.asset.json", R"({"type": "datatest::Palette", "fields": {"mian": [1, 1, 1]}})",
     "a.asset.json: /fields/mian: datatest::Palette has no field 'mian'"},
    {"WrongValueType", "a.asset.json", R"({"type": "datatest::Palette", "fields": {"main": "red"}})",
     "a.asset.json: /fields/main: 'red' is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")"},
    {"WrongListItem", "a.asset.json",
     R"({"type": "datatest::Palette", "fields": {"extra": [[1, 1, 1], [1, "x", 1]]}})",
     "a.asset.json: /fields/extra/1/1: expected a number, found a string"},
    {"MissingAssetFile", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Everything", "fields": {"palette": "gone.asset.json"}}]}]})",
     "gone.asset.json: missing or unreadable asset file"},
    {"AssetPathLeavingTheFolder", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Everything", "fields": {"palette": "../x.json"}}]}]})",
     "asset path '../x.json' must be relative to the assets folder and stay inside it"},
    {"UnknownComponentType", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "Nope"}]}]})",
     "t.template.json: /objects/0/components/0/type: unknown component type 'Nope'"},
    {"UnknownComponentField", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Door", "fields": {"shut": 1}}]}]})",
     "t.template.json: /objects/0/components/0/fields/shut: datatest::Door has no field 'shut'"},
    {"EnumOutOfRange", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Everything", "fields": {"mood": "Happy"}}]}]})",
     "t.template.json: /objects/0/components/0/fields/mood: 'Happy' is not a member of datatest::Mood (Calm, "
     "Angry, "
     "Sleepy)"},
    {"IntegerOutOfRange", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Door", "fields": {"opened": 3000000000}}]}]})",
     "t.template.json: /objects/0/components/0/fields/opened: 3000000000 is out of range for this field"},
    {"NumberOutsideItsRange", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Door", "fields": {"weight": 1e7}}]}]})",
     "t.template.json: /objects/0/components/0/fields/weight: 10000000 is outside the allowed range 0.5 to "
     "100"},
    {"DanglingReference", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Everything", "fields": {"object": 9}}]}]})",
     "t.template.json: /objects/0/components/0/fields/object: dangling reference: nothing has id 9"},
    {"ReferenceOfTheWrongKind", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Everything", "fields": {"door": 1}}]}]})",
     "t.template.json: /objects/0/components/0/fields/door: 1 refers to a SceneObject, not a datatest::Door"},
    {"DuplicateId", "t.template.json", R"({"objects": [{"id": 1}, {"id": 1, "parent": 1}]})",
     "t.template.json: /objects/1/id: duplicate id 1"},
    {"ParentCycle", "t.template.json",
     R"({"objects": [{"id": 1}, {"id": 2, "parent": 3}, {"id": 3, "parent": 2}]})",
     "t.template.json: /objects/1/parent: parent cycle through object 2"},
    {"MissingParent", "t.template.json", R"({"objects": [{"id": 1, "parent": 5}]})",
     "t.template.json: /objects/0/parent: parent 5 is not an object of this file"},
    {"UnknownMethod", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Door", "id": 2},
        {"type": "datatest::Everything", "fields": {"onDone": [{"target": 2, "method": "Slam"}]}}]}]})",
     "t.template.json: /objects/0/components/1/fields/onDone/0/method: datatest::Door has no method 'Slam'"},
    {"WrongMethodArgument", "t.template.json",
     R"({"objects": [{"id": 1, "components": [{"type": "datatest::Door", "id": 2},
        {"type": "datatest::Everything", "fields": {"onDone": [{"target": 2, "method": "OpenBy", "argument": "x"}]}}]}]})",
     "t.template.json: /objects/0/components/1/fields/onDone/0/argument: expected a number, found a string"},
    {"TwoRoots", "t.template.json", R"({"objects": [{"id": 1}, {"id": 2}]})",
     "t.template.json: /objects: a template has exactly one root object, this one has 2"},
    {"UnknownObjectMember", "t.template.json", R"({"objects": [{"id": 1, "colour": 2}]})",
     "t.template.json: /objects/0/colour: unknown member 'colour' of an object"},
    {"BadLayer", "t.template.json", R"({"objects": [{"id": 1, "layer": "Nowhere"}]})",
     "t.template.json: /objects/0/layer: there is no layer named 'Nowhere'"},
    {"NotAList", "t.template.json", R"({"objects": 7})",
     "t.template.json: /objects: expected a list of objects"},
};

// Joins the asset fixture with the row parameter, so that GetParam and the fixture's helpers are
// both available in the test body.
class BadFilesTest : public DataTestFixture, public ::testing::WithParamInterface<BadFile> {};

// ParentCycle shows how a place is read: objects 2 and 3 name each other as parent, and the error
// is expected at /objects/1/parent, the list position of the object with id 2.
TEST_P(BadFilesTest, GiveOneClearErrorAndLeaveNothingBehind) {
    const BadFile& bad = GetParam();
    // Must come before the load, which finds the file by the same path.
    WriteAsset(bad.path, bad.text);
    // Counted after the file is written and just before the load, so a difference can come only
    // from the load itself.
    const size_t objectsBefore = GetWorld().LiveObjectCount();
    std::string error;
    // A failed load gives a null pointer and fills in the error string; the checks below also run
    // if this one fails, so one run shows the message too.
    EXPECT_EQ(Assets().Load(bad.path, error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr(bad.error));
    // Matters most for rows such as DanglingReference, where the objects themselves are well
    // formed and only a reference inside them is wrong.
    EXPECT_EQ(GetWorld().LiveObjectCount(), objectsBefore) << "nothing half-loaded";
}

// Makes one test per row and names it after the label, for example
// Table/BadFilesTest.GiveOneClearErrorAndLeaveNothingBehind/TwoRoots, so that a single row can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Table, BadFilesTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace datatest
