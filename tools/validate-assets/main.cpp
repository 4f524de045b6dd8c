// Loads every scene, object template and data asset under an assets folder and prints each error.
// Exit code 0 when everything loads, 1 when anything does not, 2 on bad arguments.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "types/AllTypes.h"

namespace {

// Tries to load everything and keeps going after a failure, so one run lists all the errors it
// meets. main makes a temporary directory for the preferences, Validate loads the project
// settings, then the scenes, then the files found here, and main removes the directory once the
// World is gone. Paths are relative to the root with forward slashes, the form handed to the
// database. They are sorted because directory iteration has no fixed order, and the output should
// not change between runs.
std::vector<std::string> AssetFiles(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (name.ends_with(".asset.json") || name.ends_with(".template.json"))) {
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int Validate(const char* folder, const std::filesystem::path& preferencesFile) {
    RegisterAllTypes();
    engine::WorldSettings settings;
    settings.preferencesFile = preferencesFile;
    engine::World world(settings);
    engine::AssetDatabase& database = engine::AssetDatabase::Of(world);
    if (folder != nullptr) database.SetRoot(folder);

    int errors = 0;
    auto report = [&](const std::string& error) {
        std::printf("%s\n", error.c_str());
        ++errors;
    };
    std::string error;
    if (!engine::LoadProjectSettings(world, error)) report(error);
    // Runs even when the project settings failed to load, over whatever scenes the list holds.
    for (size_t index = 0; index < world.SceneList().size(); ++index) {
        if (!world.LoadSceneNow(static_cast<int>(index), &error)) report(error);
    }
    int checked = 0;
    for (const std::string& file : AssetFiles(database.Root())) {
        ++checked;
        if (database.Load(file, error) == nullptr) report(error);
    }
    std::printf("checked %zu scenes and %d assets under %s: %d errors\n", world.SceneList().size(), checked,
                database.Root().string().c_str(), errors);
    // The count itself would not do as an exit code: only its low 8 bits reach the shell, so 256
    // errors would look like 0.
    return errors == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: validate-assets [ASSETS_FOLDER]\n");
        return 2;
    }
    // The world keeps a preference file; a directory of our own keeps it away from anyone else's files.
    std::string pattern = (std::filesystem::temp_directory_path() / "brickroad-validate-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern has to be a writable string and
    // names the real directory only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "validate-assets: cannot make a temporary directory (%s): %s\n", pattern.c_str(),
                     std::strerror(errno));
        return 2;
    }
    const std::filesystem::path temporary = pattern;
    const int result = Validate(argc == 2 ? argv[1] : nullptr, temporary / "preferences.json");
    std::error_code ignored;
    // The error_code overload does not throw on a failed removal, so leftover files cannot change
    // the validation result.
    std::filesystem::remove_all(temporary, ignored);
    return result;
}
