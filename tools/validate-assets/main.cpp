// Loads every scene, object template and data asset under an assets folder and prints each error.
// Exit code 0 when everything loads, 1 when anything does not, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/AssetDatabase.h"
#include "types/AllTypes.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: validate-assets [ASSETS_FOLDER]\n");
        return 2;
    }
    RegisterAllTypes();
    const auto temporary = std::filesystem::temp_directory_path() / "brickroad-validate-preferences.json";
    engine::WorldSettings settings;
    settings.preferencesFile = temporary;
    engine::World world(settings);
    engine::AssetDatabase& database = engine::AssetDatabase::Of(world);
    if (argc == 2) database.SetRoot(argv[1]);

    int errors = 0;
    auto report = [&](const std::string& error) {
        std::printf("%s\n", error.c_str());
        ++errors;
    };
    std::string error;
    if (!engine::LoadProjectSettings(world, error)) report(error);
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
    std::filesystem::remove(temporary);
    return errors == 0 ? 0 : 1;
}
