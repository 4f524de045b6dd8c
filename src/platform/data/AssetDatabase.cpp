/*
 * Turns JSON files under one assets folder into live data assets, object templates, scenes and
 * project settings. A path first passes Resolve, then ReadJson reads and parses the file, and the
 * loaders check its shape and build from it, reporting failure by a false or null result and a
 * message in `error`. A world has one database, whose cache maps paths to loaded assets. Fields
 * that name other assets come back into Load through the context made in MakeContext, so loading
 * is recursive and keeps a stack of paths in progress to stop cycles.
 */
#include "platform/data/AssetDatabase.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDocument.h"
#include "platform/data/Reflection.h"
#include "platform/object/Layers.h"
#include "platform/object/World.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonText.h"

namespace engine {
namespace {

constexpr std::string_view kTemplateSuffix = ".template.json";

// Relies on the Linux link to the running program. On failure the path is empty, which makes
// DefaultRoot try `assets` in the working directory.
std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

AssetDatabase& AssetDatabase::Of(World& world) {
    if (auto* database = world.GetSystem<AssetDatabase>()) return *database;
    return world.AddSystem<AssetDatabase>(world);
}

// A non-empty environment variable wins without a test that the folder exists. Next comes `assets`
// beside the executable's own folder: /opt/game/bin/run gives /opt/game/assets. The path compiled
// in is the last resort.
std::filesystem::path AssetDatabase::DefaultRoot() {
    if (const char* fromEnvironment = std::getenv("BRICKROAD_ASSETS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    const auto besideExecutable = ExecutableDirectory().parent_path() / "assets";
    std::error_code error;
    if (std::filesystem::is_directory(besideExecutable, error)) return besideExecutable;
    return BRICKROAD_SOURCE_ASSETS;
}

AssetDatabase::AssetDatabase(World& world, std::filesystem::path root) : world_(world), root_(std::move(root)) {}

namespace {

/// Whether `path` is `folder` or lies below it; both are already free of links, "." and "..".
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path components, so /a/assets2 is not within /a/assets although the text
    // begins the same.
    auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end() || (inFolder->empty() && std::next(inFolder) == folder.end());
}

}  // namespace

// Tests the text first and the disk second; `out` is written only on success. The file need not
// exist, since weakly_canonical accepts missing tail components: a missing file passes here and is
// reported by ReadJson.
bool AssetDatabase::Resolve(std::string_view path, std::filesystem::path& out, std::string& error) const {
    const std::filesystem::path relative(path);
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (path.empty() || relative.is_absolute() || climbs) {
        error = fmt::format("asset path '{}' must be relative to the assets folder and stay inside it", path);
        return false;
    }
    // A link inside the folder may point anywhere; what counts is where the path ends up once links are
    // followed.
    std::error_code failure;
    // The root is resolved as well, because a root reached through a link would otherwise share no
    // prefix with the resolved target.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(root_, failure);
    // Skipped after a failure, since a second call would overwrite the error code of the first.
    const std::filesystem::path target =
        failure ? std::filesystem::path() : std::filesystem::weakly_canonical(root_ / relative, failure);
    if (failure) {
        error = fmt::format("asset path '{}' cannot be resolved: {}", path, failure.message());
        return false;
    }
    if (!IsWithin(target, folder)) {
        error = fmt::format("asset path '{}' leads out of the assets folder through a link", path);
        return false;
    }
    out = target;
    return true;
}

bool AssetDatabase::ReadJson(std::string_view path, Json& out, std::string& error) const {
    std::filesystem::path file;
    if (!Resolve(path, file, error)) return false;
    std::string readError;
    const std::optional<std::string> text = ReadWholeFile(file, &readError);
    if (!text) {
        error = fmt::format("{}: missing or unreadable asset file ({})", path, readError);
        return false;
    }
    std::string parseError;
    if (!ParseJson(*text, out, parseError)) {
        error = fmt::format("{}: {}", path, parseError);
        return false;
    }
    return true;
}

// The loader captures this database, so a context must not outlive it.
ReadContext AssetDatabase::MakeContext(std::string file) {
    ReadContext context(&world_, std::move(file));
    context.SetAssetLoader([this](std::string_view path, std::string& error) { return Load(path, error); });
    return context;
}

DataAsset* AssetDatabase::Load(std::string_view path, std::string& error) {
    const std::string key(path);
    // A cached entry may refer to an asset destroyed since; then Get gives null and the file is
    // loaded afresh.
    if (auto found = loaded_.find(key); found != loaded_.end()) {
        if (DataAsset* asset = found->second.Get()) return asset;
    }
    // If A names B and B names A, the stack holds A and B when A is asked for again. Assets reach
    // the cache only once complete, so the lookup above cannot catch this.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        error = fmt::format("{}: the asset refers back to itself through other assets", path);
        return nullptr;
    }
    Json json;
    if (!ReadJson(path, json, error)) return nullptr;
    // Pushed after the read, so the early return above needs no pop; both loaders report failure
    // by returning null, so the pop below still runs.
    loading_.push_back(key);
    DataAsset* asset = path.ends_with(kTemplateSuffix) ? LoadTemplate(path, json, error)
                                                       : LoadDataAsset(path, json, error);
    loading_.pop_back();
    // Only success is cached: a failed path is read again on the next request.
    if (asset != nullptr) {
        asset->SetAssetPath(key);
        loaded_[key] = Ref<DataAsset>(asset);
    }
    return asset;
}

// A data asset file: {"type": "LevelData", "name": "Level 1", "fields": {...}}.
DataAsset* AssetDatabase::LoadDataAsset(std::string_view path, const Json& json, std::string& error) {
    // Everything that can be checked without an instance is checked before createAsset, so those
    // failures leave nothing to clean up.
    ReadContext context = MakeContext(std::string(path));
    auto fail = [&](std::string_view message) {
        context.Fail(message);
        error = context.Error();
        return nullptr;
    };
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        return fail("a data asset file is an object with a \"type\"");
    }
    // Unknown members are errors, so a misspelt `field` is reported instead of leaving the asset
    // with default values.
    for (const auto& [key, value] : json.items()) {
        if (key != "type" && key != "name" && key != "fields") {
            ReadContext::Scope scope(context, key);
            return fail(fmt::format("unknown member '{}' of a data asset", key));
        }
    }
    const auto typeName = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr || type->kind != TypeInfo::Kind::Asset || !type->createAsset) {
        ReadContext::Scope scope(context, "type");
        return fail(fmt::format("unknown data asset type '{}'", typeName));
    }
    // Two stems strip a double extension: `levels/One.level.json` gives `One`, and `One.json`
    // gives `One` too. The member `name`, when present, replaces it.
    std::string name = std::filesystem::path(path).stem().stem().string();
    if (json.contains("name")) {
        ReadContext::Scope scope(context, "name");
        if (!FieldCodec<std::string>::Read(json["name"], name, context)) return fail(context.Error());
    }
    DataAsset& asset = type->createAsset(world_);
    asset.SetName(std::move(name));
    if (json.contains("fields")) {
        ReadContext::Scope scope(context, "fields");
        // Reading fields may load other assets through the context. On failure the half-filled
        // asset is destroyed here, so it does not stay in the world.
        if (!detail::ReadRecord(*type, type->fieldOwner(asset), json["fields"], context)) {
            world_.DestroyImmediate(asset);
            error = context.Error();
            return nullptr;
        }
    }
    return &asset;
}

// A template file: {"objects": [...]} with exactly one root.
ObjectTemplate* AssetDatabase::LoadTemplate(std::string_view path, const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("objects") || json.size() != 1) {
        error = fmt::format("{}: /: a template file is an object with only \"objects\"", path);
        return nullptr;
    }
    ObjectTemplate& made = world_.CreateAsset<ObjectTemplate>(std::filesystem::path(path).stem().stem().string());
    made.SetAssetPath(std::string(path));
    // The template keeps the JSON itself; Check must accept it before Load can cache it, and a
    // refused template is destroyed.
    made.objects_ = json["objects"];
    if (!Instantiation::Check(world_, made, error)) {
        world_.DestroyImmediate(made);
        return nullptr;
    }
    return &made;
}

bool FileSceneLoader::Populate(World& world, Scene& scene, const SceneListEntry& entry, std::string& error) {
    AssetDatabase& database = AssetDatabase::Of(world);
    Json json;
    if (!database.ReadJson(entry.path, json, error)) return false;
    ReadContext context = database.MakeContext(entry.path);
    if (!json.is_object() || !json.contains("objects") || json.size() != 1) {
        context.Fail("a scene file is an object with only \"objects\"");
        error = context.Error();
        return false;
    }
    ReadContext::Scope scope(context, "objects");
    ObjectDocument::Built built;
    if (!ObjectDocument::Read(world, scene, json["objects"], context, nullptr, built)) {
        error = context.Error();
        return false;
    }
    return true;
}

namespace {

bool ReadSceneList(AssetDatabase& database, std::vector<SceneListEntry>& out, std::string& error) {
    Json json;
    if (!database.ReadJson("scenes.json", json, error)) return false;
    ReadContext context(nullptr, "scenes.json");
    std::vector<std::string> paths;
    if (!json.is_object() || !json.contains("scenes")) {
        context.Fail("the scene list is an object with \"scenes\": a list of scene file paths");
    } else {
        ReadContext::Scope scope(context, "scenes");
        // The empty list is reported only when the read itself succeeded, so the read's own error
        // is not followed by a second one.
        if (FieldCodec<std::vector<std::string>>::Read(json["scenes"], paths, context) && paths.empty()) {
            context.Fail("the scene list names no scene; the game needs at least one");
        }
        // Checks paths only, not that the files exist; a missing scene file fails later, in
        // Populate. The loop ends at the first bad path and does not start when the read failed.
        for (size_t i = 0; i < paths.size() && !context.Failed(); ++i) {
            ReadContext::Scope entry(context, i);
            std::filesystem::path file;
            std::string pathError;
            if (!database.Resolve(paths[i], file, pathError)) context.Fail(pathError);
        }
    }
    if (context.Failed()) {
        error = context.Error();
        return false;
    }
    out.clear();
    for (const std::string& path : paths) {
        std::string name = std::filesystem::path(path).stem().stem().string();
        out.push_back({std::move(name), path});
    }
    return true;
}

bool ReadLayerNames(AssetDatabase& database, std::string& error) {
    Json json;
    if (!database.ReadJson("layers.json", json, error)) return false;
    ReadContext context(nullptr, "layers.json");
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object()) {
        context.Fail("the layer settings are an object with \"layers\": {\"index\": \"name\"}");
        error = context.Error();
        return false;
    }
    ReadContext::Scope scope(context, "layers");
    std::vector<std::string> names(Layers::kCount);
    for (const auto& [key, value] : json["layers"].items()) {
        ReadContext::Scope entry(context, key);
        int layer = -1;
        // The whole key must be a number: `7` passes, while `7a` stops early, an empty key gives
        // an error code and `-1` fails the range test.
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), layer);
        if (parsed.ec != std::errc() || parsed.ptr != key.data() + key.size() || layer < 0 || layer >= Layers::kCount) {
            context.Fail(fmt::format("'{}' is not a layer index in 0..31", key));
            break;
        }
        if (!FieldCodec<std::string>::Read(value, names[static_cast<size_t>(layer)], context)) break;
    }
    if (context.Failed()) {
        error = context.Error();
        return false;
    }
    if (!Layers::SetNames(names)) {
        error = "layers.json: /layers: a layer name repeats";
        return false;
    }
    return true;
}

}  // namespace

bool LoadProjectSettings(World& world, std::string& error) {
    AssetDatabase& database = AssetDatabase::Of(world);
    std::vector<SceneListEntry> scenes;
    // Layer names come first, and the first failure ends the work with its message. The world gets
    // its scene list and loader only when both files were read, so a failure leaves those two as
    // they were.
    if (!ReadLayerNames(database, error) || !ReadSceneList(database, scenes, error)) return false;
    world.SetSceneList(std::move(scenes));
    world.SetSceneLoader(std::make_unique<FileSceneLoader>());
    return true;
}

}  // namespace engine
