/*
 * Tests the file helpers against real files in the fixture's data directory: numbered names,
 * replacement, missing or unreadable files, path resolution and the zip calls. Most tests put
 * files in place with Spill, call FileUtils with a bare name that resolves to the same directory,
 * and then read back the bytes or the whole listing. Comparing the whole listing also catches
 * stray files that a call leaves behind.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "save/FileUtils.h"
#include "save/ZipUtil.h"
#include "support/FileBytes.h"
#include "support/WorldFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::Slurp;
using engine::testing::Spill;

class FileUtilsTest : public engine::testing::WorldFixture {
protected:
    fs::path Data() const { return directory_.Path() / "data"; }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Data())) names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to make exact
        // comparison possible.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// `existing` is created first, `name` is the name asked for, and `written` is the file that must
// receive the new text.
struct ProgressiveCase {
    std::vector<std::string> existing;
    std::string name;
    std::string written;
};

TEST_F(FileUtilsTest, ProgressiveNamingWritesTheFirstFreeNumberedName) {
    // A four-digit number goes before the last dot, counting up from 0000 past names already
    // taken: with shot.png and shot0000.png present, the result is shot0001.png. A name without a
    // dot gets the number and a dot in front, and a name that is still free is used as it is.
    const ProgressiveCase cases[] = {
        {{"shot.png", "shot0000.png"}, "shot.png", "shot0001.png"},
        {{"a.b.c"}, "a.b.c", "a.b0000.c"},
        {{"data"}, "data", "0000.data"},
        {{}, "fresh.txt", "fresh.txt"},
    };
    for (const ProgressiveCase& test : cases) {
        // Files left from the previous case would change which number is free and upset the count
        // below.
        fs::remove_all(Data());
        fs::create_directories(Data());
        for (const std::string& name : test.existing) Spill(Data() / name, "old");
        ASSERT_TRUE(FileUtils::SaveToFile(test.name, std::string_view("new"), true)) << test.name;
        EXPECT_EQ(Slurp(Data() / test.written), "new") << test.name;
        for (const std::string& name : test.existing) EXPECT_EQ(Slurp(Data() / name), "old") << name;
        EXPECT_EQ(Listing().size(), test.existing.size() + 1) << test.name;
    }
}

TEST_F(FileUtilsTest, ReplacingLeavesExactlyTheNewBytesAndNoOtherFile) {
    // The old content is far longer than the four new bytes, so overwriting without truncating
    // would leave a tail of x.
    Spill(Data() / "save.json", std::string(4096, 'x'));
    const std::vector<uint8_t> bytes = {'{', 0, 0xFF, '}'};
    ASSERT_TRUE(FileUtils::SaveToFile("save.json", bytes, false));
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end.
    EXPECT_EQ(Slurp(Data() / "save.json"), std::string("{\0\xFF}", 4));
    EXPECT_THAT(Listing(), testing::ElementsAre("save.json"));
    EXPECT_EQ(FileUtils::OpenFile("save.json"), bytes);
}

TEST_F(FileUtilsTest, MissingAndUnreadableFilesAreToldApart) {
    // A missing file loads as empty text, while OpenFile returns no value for it. LoadFile without
    // a value therefore means that something is there but could not be read.
    EXPECT_EQ(FileUtils::LoadFile("missing.json"), std::string());
    EXPECT_FALSE(FileUtils::OpenFile("missing.json").has_value());
    EXPECT_FALSE(FileUtils::DeleteFile("missing.json"));
    EXPECT_FALSE(FileUtils::FileExists("missing.json"));

    fs::create_directory(Data() / "folder.json");
    EXPECT_FALSE(FileUtils::LoadFile("folder.json").has_value()) << "a folder is there but cannot be read";
    EXPECT_FALSE(FileUtils::DeleteFile("folder.json"));
    EXPECT_TRUE(fs::exists(Data() / "folder.json"));

    Spill(Data() / "here.txt", "text é");
    EXPECT_TRUE(FileUtils::FileExists("here.txt"));
    EXPECT_EQ(FileUtils::LoadFile("here.txt"), "text é");
    EXPECT_TRUE(FileUtils::DeleteFile("here.txt"));
    EXPECT_FALSE(fs::exists(Data() / "here.txt"));
}

TEST_F(FileUtilsTest, SaveFilesThatAreLinksToDevicesOrPipesAreNotRead) {
    // Reading /dev/zero never reaches an end, and opening a pipe that has no writer blocks. The
    // kind of file must be checked before reading, or this test would hang.
    fs::create_symlink("/dev/zero", Data() / "zeros.json");
    ASSERT_TRUE(engine::testing::MakePipe(Data() / "pipe.json"));
    for (const char* name : {"zeros.json", "pipe.json"}) {
        EXPECT_FALSE(FileUtils::LoadFile(name).has_value()) << name;
        EXPECT_FALSE(FileUtils::OpenFile(name).has_value()) << name;
        const std::string reason = "Cannot read '" + (Data() / name).string() + "': it is not a regular file";
        EXPECT_TRUE(log_.Contains(reason)) << name;
    }
}

TEST_F(FileUtilsTest, NamesAreRelativeToTheDataDirectoryUnlessRooted) {
    EXPECT_EQ(FileUtils::GetLocalFilePath("a/b.json"), Data() / "a" / "b.json");
    // A rooted path comes back unchanged, outside the data directory.
    EXPECT_EQ(FileUtils::GetLocalFilePath("/elsewhere/b.json"), fs::path("/elsewhere/b.json"));
}

TEST_F(FileUtilsTest, ZipDirectoryContentsReturnsNoListAndCreatesNothing) {
    Spill(Data() / "a.txt", "a");
    EXPECT_FALSE(ZipUtil::ZipDirectoryContents("all.zip", Data().string()).has_value());
    ZipUtil::Zip("some.zip", {"a.txt"});
    ZipUtil::Unzip("some.zip", Data().string());
    // Neither some.zip nor all.zip may appear next to the original file.
    EXPECT_THAT(Listing(), testing::ElementsAre("a.txt"));
}

}  // namespace
