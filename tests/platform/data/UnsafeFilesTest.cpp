/*
 * Feeds the loader files that strain it: brackets nested thousands deep, symbolic links that lead
 * out of the assets folder, and a chain of a hundred thousand parents. The first two must be
 * refused with an exact message, while the long chain must load, instantiate, deactivate and be
 * destroyed. LoadError serves the refused cases by checking for a null result and handing back the
 * message.
 */
#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "DataTestFixture.h"
#include "DataTypes.h"
#include "platform/data/Instantiate.h"
#include "platform/object/World.h"
#include "support/FileBytes.h"

namespace datatest {
namespace {

namespace fs = std::filesystem;
using engine::ObjectTemplate;

class UnsafeFilesTest : public DataTestFixture {
  protected:
    // Reports the path if the load unexpectedly succeeds, and returns the message so the caller
    // can compare all of it.
    std::string LoadError(const std::string& path) {
        std::string error;
        EXPECT_EQ(Assets().Load(path, error), nullptr) << path;
        return error;
    }
    engine::testing::TempDirectory outside_;
};

// Builds balanced brackets, so Nested(3) is [[[]]]; the text is valid JSON and only its depth is
// out of bounds.
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(UnsafeFilesTest, DeepNestingIsRefusedWithTheFileAndTheByte) {
    // Inside a name, the value a template keeps and copies whole.
    WriteAsset("deep.template.json", R"({"objects": [{"id": 1, "name": )" + Nested(50000) + "}]}");
    // Three levels are open and 31 bytes precede the brackets, so the 126th bracket would open
    // level 129, with 31 + 125 = 156 bytes before it.
    EXPECT_EQ(LoadError("deep.template.json"),
              "deep.template.json: nested deeper than 128 levels (byte 156)");
    WriteAsset("deep.asset.json",
               R"({"type": "datatest::Palette", "fields": {"extra": )" + Nested(50000) + "}}");
    // Here two levels are open after 50 bytes, so the 127th bracket is one too many: 50 + 126 =
    // 176.
    EXPECT_EQ(LoadError("deep.asset.json"), "deep.asset.json: nested deeper than 128 levels (byte 176)");
}

TEST_F(UnsafeFilesTest, LinksMayNotLeadOutOfTheAssetsFolder) {
    const std::string palette = R"({"type": "datatest::Palette"})";
    // A valid palette, so the refusals below can only be due to where the file lies.
    engine::testing::Spill(outside_.Path() / "secret.asset.json", palette);
    WriteAsset("real/inside.asset.json", palette);
    fs::create_symlink(outside_.Path() / "secret.asset.json", Assets().Root() / "out.asset.json");
    // Links a whole folder, so the path that is loaded ends in an ordinary file and only a folder
    // on the way to it is a link.
    fs::create_symlink(outside_.Path(), Assets().Root() / "away");
    fs::create_symlink(Assets().Root() / "real" / "inside.asset.json", Assets().Root() / "in.asset.json");

    EXPECT_EQ(LoadError("out.asset.json"),
              "asset path 'out.asset.json' leads out of the assets folder through a link");
    EXPECT_EQ(LoadError("away/secret.asset.json"),
              "asset path 'away/secret.asset.json' leads out of the assets folder through a link");
    std::string error;
    EXPECT_NE(Assets().Load("in.asset.json", error), nullptr)
        << "a link within the folder is fine: " << error;
}

// Each step over a parent chain (sorting parents first, settling active flags, world poses, tear-down) would
// recurse once per level and run out of stack long before the end of the chain.
TEST_F(UnsafeFilesTest, AHundredThousandDeepParentChainLoadsAndGoes) {
    constexpr int kDepth = 100000;
    std::string objects;
    // Stops before 0, because the root has no parent and is added last, which also ends the list
    // without a trailing comma.
    for (int id = kDepth - 1; id > 0; --id) {
        // Listed deepest first, so that every entry waits for its parent.
        objects += fmt::format(R"({{"id": {}, "parent": {}, "transform": {{"position": [0, 0, 1]}}}}, )", id,
                               id - 1);
    }
    objects += R"({"id": 0, "name": "top"})";
    WriteAsset("chain.template.json", R"({"objects": [)" + objects + "]}");
    std::string error;
    auto* chain = Assets().Load<ObjectTemplate>("chain.template.json", error);
    ASSERT_NE(chain, nullptr) << error;
    engine::SceneObject* top = engine::Instantiation::Instantiate(GetWorld(), *chain);
    ASSERT_NE(top, nullptr);
    engine::Transform* deepest = &top->GetTransform();
    while (deepest->ChildCount() > 0) deepest = &deepest->GetChild(0);
    // The 99999 objects below the top each add 1 in z, and a float holds a whole number of this
    // size exactly.
    EXPECT_FLOAT_EQ(deepest->Position().z, kDepth - 1);
    // Only the top is switched off; the change must reach the far end of the chain.
    top->SetActive(false);
    EXPECT_FALSE(deepest->GetSceneObject().ActiveInHierarchy());
    const size_t before = GetWorld().LiveObjectCount();
    GetWorld().DestroyImmediate(*top);
    // The chain has 100000 objects with one transform each, so the count falls by 200000.
    EXPECT_EQ(GetWorld().LiveObjectCount(), before - 2 * kDepth) << "every object and its transform went";
}

}  // namespace
}  // namespace datatest
