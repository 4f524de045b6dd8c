#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Json.h"
#include "platform/object/Ref.h"

namespace engine {

class DataAsset;
class World;

/// State of one read of authored data: where in which file we are (for the one error a failed load reports), the
/// objects the file's ids name, and how asset paths are loaded.
class ReadContext {
public:
    using AssetLoader = std::function<DataAsset*(std::string_view path, std::string& error)>;

    ReadContext(World* world, std::string file) : world_(world), file_(std::move(file)) {}

    /// Records the first failure at the current place; always returns false so readers can `return Fail(...)`.
    bool Fail(std::string_view message);
    bool Failed() const { return !error_.empty(); }
    /// "<file>: <json pointer>: <message>"
    const std::string& Error() const { return error_; }

    /// Enters a member or an element for the duration of a scope, so errors name the JSON place.
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view member);
        Scope(ReadContext& context, size_t index);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { context_.place_.resize(previous_); }

    private:
        ReadContext& context_;
        size_t previous_;
    };
    /// The current place as a JSON pointer ("/objects/2/components/0/fields/speed"; "/" at the top).
    std::string Place() const { return place_.empty() ? "/" : place_; }

    World* GetWorld() const { return world_; }
    const std::string& File() const { return file_; }

    void MapId(int64_t id, Object& object) { ids_[id] = Ref<Object>(object); }
    /// The object the file's id names, or null.
    Object* ResolveId(int64_t id) const;
    /// Objects an in-memory copy refers to outside itself; files cannot use these.
    void SetExternals(const std::vector<Ref<Object>>* externals) { externals_ = externals; }
    /// An outside object of the copy; `out` is null when it was destroyed since (a reference to it reads as
    /// gone).
    bool ResolveExternal(size_t index, Object*& out);

    void SetAssetLoader(AssetLoader loader) { assetLoader_ = std::move(loader); }
    /// Loads (once) the asset at a path relative to the assets folder; null with a failure when it cannot.
    DataAsset* LoadAsset(std::string_view path);

private:
    World* world_;
    std::string file_;
    std::string place_;
    std::string error_;
    std::unordered_map<int64_t, Ref<Object>> ids_;
    const std::vector<Ref<Object>>* externals_ = nullptr;
    AssetLoader assetLoader_;
};

/// State of one write of authored data: how references are written.
class WriteContext {
public:
    /// Writes a reference: an id inside the data being written, an asset path, or an external index.
    std::function<Json(const Object* object)> encodeReference;
};

}  // namespace engine
