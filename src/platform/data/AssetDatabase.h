#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"
#include "platform/object/EngineSystem.h"
#include "platform/object/Ref.h"
#include "platform/object/Scene.h"

namespace engine {

class DataAsset;
class ObjectTemplate;
class World;

/// Loads data assets and object templates from files under the assets folder, once each, and keeps them for the
/// life of the world (they outlive scene loads). Asset paths are relative to the assets folder and may not leave it.
class AssetDatabase : public EngineSystem {
public:
    /// The world's database, added on first use with the default assets folder.
    static AssetDatabase& Of(World& world);
    /// BRICKROAD_ASSETS when set; otherwise the assets folder next to the executable's folder, or the source tree's.
    static std::filesystem::path DefaultRoot();

    explicit AssetDatabase(World& world, std::filesystem::path root = DefaultRoot());

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    /// A data asset or template by path; null with the one error of the load when it cannot be loaded.
    DataAsset* Load(std::string_view path, std::string& error);
    template <class T>
    T* Load(std::string_view path, std::string& error) {
        DataAsset* asset = Load(path, error);
        T* typed = dynamic_cast<T*>(asset);
        if (asset != nullptr && typed == nullptr) error = std::string(path) + ": the asset is not of the asked type";
        return typed;
    }

    /// A read context for data of `file` whose asset paths load through this database.
    ReadContext MakeContext(std::string file);

    /// Reads a JSON file under the root; an error names the file and the byte where parsing stopped.
    bool ReadJson(std::string_view path, Json& out, std::string& error) const;
    /// The full path of an asset path, or an error when it is absolute or climbs out of the assets folder.
    bool Resolve(std::string_view path, std::filesystem::path& out, std::string& error) const;

private:
    DataAsset* LoadDataAsset(std::string_view path, const Json& json, std::string& error);
    ObjectTemplate* LoadTemplate(std::string_view path, const Json& json, std::string& error);

    World& world_;
    std::filesystem::path root_;
    std::unordered_map<std::string, Ref<DataAsset>> loaded_;
    std::vector<std::string> loading_;
};

/// Scenes whose objects come from scene files; the scene list's paths are asset paths.
class FileSceneLoader final : public SceneLoader {
public:
    bool Populate(World& world, Scene& scene, const SceneListEntry& entry, std::string& error) override;
};

/// Reads the project settings under the assets folder: the scene list ("scenes.json") and the layer names
/// ("layers.json"); sets the world's scene list and a file scene loader.
bool LoadProjectSettings(World& world, std::string& error);

}  // namespace engine
