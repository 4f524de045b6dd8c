/*
 * Turns a JSON list of objects into live scene objects and back. Read works in stages that rely on
 * each other: CheckEntries vets structure, ids and component types, SortParentsFirst reorders the
 * entries, and Build creates everything before filling in fields. Later stages therefore index the
 * JSON and look up types without testing again. A ReadContext carries the current place, the id
 * table and the first error through all of them. Write goes the other way: CollectIds numbers the
 * subtree, then WriteObject writes the objects with one shared reference encoder.
 */
#include "platform/data/ObjectDocument.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/data/Reflection.h"
#include "platform/object/DataAsset.h"
#include "platform/object/Layers.h"
#include "platform/object/World.h"

namespace engine::ObjectDocument {
namespace {

// One object entry after the structural check, with its index in the file for error places.
struct Entry {
    // Keeps the position in the authored list after SortParentsFirst has reordered the entries, so
    // an error still names the element the author wrote.
    size_t index;
    int64_t id;
    // Points into the Json given to Read, which must stay alive and unchanged until Build is done.
    const Json* json;
    std::optional<int64_t> parent;
};

// Callers make sure `json` is an object first. The scope is entered with the offending key itself,
// so a misspelt "postion" in the first entry's transform is reported at a place ending in
// "/0/transform/postion".
bool CheckMembers(const Json& json, std::initializer_list<std::string_view> allowed, std::string_view what,
                  ReadContext& context) {
    for (const auto& [key, value] : json.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            ReadContext::Scope scope(context, key);
            return context.Fail(fmt::format("unknown member '{}' of {}", key, what));
        }
    }
    return true;
}

bool ReadId(const Json& json, std::string_view what, int64_t& out, ReadContext& context) {
    if (!json.contains("id")) return context.Fail(fmt::format("{} needs an \"id\"", what));
    ReadContext::Scope scope(context, "id");
    return FieldCodec<int64_t>::Read(json["id"], out, context);
}

// Shares one id set with the objects, so a component id may not repeat that of another component
// or of an object. The values of "enabled" and "fields" are left to ReadComponentFields, which
// needs the built component.
bool CheckComponents(const Json& object, std::unordered_set<int64_t>& ids, ReadContext& context) {
    if (!object.contains("components")) return true;
    ReadContext::Scope list(context, "components");
    const Json& components = object["components"];
    if (!components.is_array()) return context.Fail("expected a list of components");
    for (size_t i = 0; i < components.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const Json& component = components[i];
        if (!component.is_object()) return context.Fail("expected a component object");
        if (!CheckMembers(component, {"type", "id", "enabled", "fields"}, "a component", context)) return false;
        if (!component.contains("type") || !component["type"].is_string()) {
            return context.Fail("a component needs a \"type\" name");
        }
        const auto typeName = component["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        // addComponent stays empty for component types that are abstract or cannot be default
        // constructed, so those fail with the same message as an unknown name or an asset type.
        // AddComponents relies on this test and dereferences its lookup directly.
        if (type == nullptr || type->kind != TypeInfo::Kind::Component || !type->addComponent) {
            ReadContext::Scope scope(context, "type");
            return context.Fail(fmt::format("unknown component type '{}'", typeName));
        }
        if (component.contains("id")) {
            int64_t id;
            if (!ReadId(component, "a component", id, context)) return false;
            if (!ids.insert(id).second) {
                ReadContext::Scope scope(context, "id");
                return context.Fail(fmt::format("duplicate id {}", id));
            }
        }
    }
    return true;
}

bool CheckEntries(const Json& objects, std::vector<Entry>& entries, ReadContext& context) {
    if (!objects.is_array()) return context.Fail("expected a list of objects");
    std::unordered_set<int64_t> ids;
    for (size_t i = 0; i < objects.size(); ++i) {
        ReadContext::Scope scope(context, i);
        const Json& object = objects[i];
        if (!object.is_object()) return context.Fail("expected an object");
        if (!CheckMembers(object, {"id", "name", "parent", "active", "layer", "tag", "transform", "components"},
                          "an object", context)) {
            return false;
        }
        Entry entry{i, 0, &object, std::nullopt};
        if (!ReadId(object, "an object", entry.id, context)) return false;
        if (!ids.insert(entry.id).second) {
            ReadContext::Scope id(context, "id");
            return context.Fail(fmt::format("duplicate id {}", entry.id));
        }
        // An id that belongs to a component passes here and is turned down by SortParentsFirst,
        // whose table holds only objects.
        if (object.contains("parent") && !object["parent"].is_null()) {
            ReadContext::Scope parent(context, "parent");
            int64_t parentId;
            if (!FieldCodec<int64_t>::Read(object["parent"], parentId, context)) return false;
            entry.parent = parentId;
        }
        if (!CheckComponents(object, ids, context)) return false;
        entries.push_back(entry);
    }
    return true;
}

// Orders entries parents first; fails on a parent that is not an object of the file or on a cycle.
bool SortParentsFirst(std::vector<Entry>& entries, ReadContext& context) {
    std::unordered_map<int64_t, size_t> byId;
    for (size_t i = 0; i < entries.size(); ++i) byId[entries[i].id] = i;
    for (const Entry& entry : entries) {
        if (entry.parent && !byId.contains(*entry.parent)) {
            ReadContext::Scope object(context, entry.index);
            ReadContext::Scope parent(context, "parent");
            return context.Fail(fmt::format("parent {} is not an object of this file", *entry.parent));
        }
    }
    // Each entry's chain of unplaced ancestors is followed up in a loop (a file may hold a chain deeper than
    // the stack), then placed top down.
    std::vector<Entry> sorted;
    std::vector<int> state(entries.size(), 0);  // 0 unvisited, 1 on the chain being followed, 2 placed
    std::vector<size_t> chain;
    for (size_t i = 0; i < entries.size(); ++i) {
        chain.clear();
        for (size_t at = i; state[at] != 2;) {
            // Finished chains are marked 2 throughout, so meeting a 1 means this chain has come
            // back to itself. An object that names itself as parent is caught the same way on the
            // second turn.
            if (state[at] == 1) {
                ReadContext::Scope object(context, entries[at].index);
                ReadContext::Scope parent(context, "parent");
                return context.Fail(fmt::format("parent cycle through object {}", entries[at].id));
            }
            state[at] = 1;
            chain.push_back(at);
            if (!entries[at].parent) break;
            at = byId[*entries[at].parent];
        }
        // The chain was gathered from child to ancestor, so it is placed in reverse. With ids 3
        // (parent 2), 2 (parent 1) and 1 in that order, the first entry gathers 3, 2, 1 and places
        // 1, 2, 3; the other two are then already placed and add nothing.
        for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
            state[*at] = 2;
            sorted.push_back(entries[*at]);
        }
    }
    entries = std::move(sorted);
    return true;
}

bool ReadLayer(const Json& json, int& out, ReadContext& context) {
    if (json.is_string()) {
        const auto name = json.get<std::string>();
        if (const int layer = Layers::NameToLayer(name); layer >= 0) {
            out = layer;
            return true;
        }
        return context.Fail(fmt::format("there is no layer named '{}'", name));
    }
    if (!FieldCodec<int>::Read(json, out, context)) return false;
    // Fail returns false, so the || both reports and returns. `out` already holds the refused
    // number by then; the caller reads into a local and drops it.
    return (out >= 0 && out < Layers::kCount) || context.Fail(fmt::format("layer {} is not in 0..31", out));
}

bool ReadTransform(const Json& json, Transform& transform, ReadContext& context) {
    if (!json.is_object()) return context.Fail("expected an object with position, rotation and scale");
    if (!CheckMembers(json, {"position", "rotation", "scale"}, "a transform", context)) return false;
    // Members left out keep the transform's present values. All three are read into locals first,
    // so a bad scale does not leave a new position behind.
    glm::vec3 position = transform.LocalPosition();
    glm::quat rotation = transform.LocalRotation();
    glm::vec3 scale = transform.LocalScale();
    auto read = [&](const char* key, auto& value) {
        if (!json.contains(key)) return true;
        ReadContext::Scope scope(context, key);
        return FieldCodec<std::decay_t<decltype(value)>>::Read(json[key], value, context);
    };
    if (!read("position", position) || !read("rotation", rotation) || !read("scale", scale)) return false;
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    return true;
}

bool ReadObjectSettings(const Json& json, SceneObject& object, ReadContext& context) {
    if (json.contains("name")) {
        ReadContext::Scope scope(context, "name");
        std::string name;
        if (!FieldCodec<std::string>::Read(json["name"], name, context)) return false;
        object.SetName(std::move(name));
    }
    if (json.contains("tag")) {
        ReadContext::Scope scope(context, "tag");
        std::string tag;
        if (!FieldCodec<std::string>::Read(json["tag"], tag, context)) return false;
        object.SetTag(std::move(tag));
    }
    if (json.contains("layer")) {
        ReadContext::Scope scope(context, "layer");
        int layer = 0;
        if (!ReadLayer(json["layer"], layer, context)) return false;
        object.SetLayer(layer);
    }
    if (json.contains("transform")) {
        ReadContext::Scope scope(context, "transform");
        if (!ReadTransform(json["transform"], object.GetTransform(), context)) return false;
    }
    // Only validated here, so that a bad value is reported at its place; Build applies it once all
    // fields are read.
    if (json.contains("active")) {
        ReadContext::Scope scope(context, "active");
        bool active = true;
        if (!FieldCodec<bool>::Read(json["active"], active, context)) return false;
    }
    return true;
}

// Adds one component per JSON element, in list order and without skips, so position c in `added`
// matches element c of the list. Build depends on that pairing.
bool AddComponents(const Json& json, SceneObject& object, ReadContext& context, std::vector<Component*>& added) {
    if (!json.contains("components")) return true;
    for (const Json& component : json["components"]) {
        const TypeInfo& type = *TypeRegistry::Global().Find(component["type"].get<std::string>());
        Component& made = type.addComponent(object);
        if (component.contains("id")) context.MapId(component["id"].get<int64_t>(), made);
        added.push_back(&made);
    }
    return true;
}

bool ReadComponentFields(const Json& json, Component& component, ReadContext& context) {
    const TypeInfo& type = *TypeRegistry::Global().Find(json["type"].get<std::string>());
    if (json.contains("enabled")) {
        ReadContext::Scope scope(context, "enabled");
        bool enabled = true;
        if (!FieldCodec<bool>::Read(json["enabled"], enabled, context)) return false;
        component.SetEnabled(enabled);
    }
    if (!json.contains("fields")) return true;
    ReadContext::Scope scope(context, "fields");
    return detail::ReadRecord(type, type.fieldOwner(component), json["fields"], context);
}

// Destroying one object may take others with it, so each reference is resolved again just before
// use. The second pass takes whatever the roots left over, and the caller ends up with an empty
// Built.
void DestroyBuilt(World& world, Built& built) {
    for (const Ref<SceneObject>& root : built.roots) {
        if (SceneObject* object = root.Get()) world.DestroyImmediate(*object);
    }
    for (const Ref<SceneObject>& object : built.objects) {
        if (SceneObject* left = object.Get()) world.DestroyImmediate(*left);
    }
    built = {};
}

// On failure it returns at once and leaves the clean-up to Read, which is why each object is
// recorded in `built` right after creation, before anything about it can fail.
bool Build(World& world, Scene& scene, const std::vector<Entry>& entries, ReadContext& context, Transform* parent,
           Built& built) {
    std::unordered_map<int64_t, SceneObject*> byId;
    std::vector<std::vector<Component*>> components(entries.size());
    // Every object and component first, so that references in fields can point anywhere in the file.
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        ReadContext::Scope scope(context, entry.index);
        SceneObject& object = world.CreateSceneObject("", &scene);
        built.objects.emplace_back(object);
        byId[entry.id] = &object;
        context.MapId(entry.id, object);
        // The parent is already in byId because entries arrive parents first; in another order
        // this would dereference null. Attaching comes before the settings, so the local pose is
        // set with the parent in place.
        Transform* attachTo = entry.parent ? &byId[*entry.parent]->GetTransform() : parent;
        if (attachTo != nullptr) object.GetTransform().SetParent(attachTo, false);
        if (!entry.parent) built.roots.emplace_back(object);
        if (!ReadObjectSettings(*entry.json, object, context)) return false;
        ReadContext::Scope list(context, "components");
        AddComponents(*entry.json, object, context, components[i]);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // Also covers entries without a "components" member, since operator[] on a const Json
        // needs the key to exist.
        if (components[i].empty()) continue;
        ReadContext::Scope object(context, entries[i].index);
        ReadContext::Scope list(context, "components");
        const Json& json = (*entries[i].json)["components"];
        for (size_t c = 0; c < components[i].size(); ++c) {
            ReadContext::Scope scope(context, c);
            if (!ReadComponentFields(json[c], *components[i][c], context)) return false;
        }
    }
    // Activity comes last, when the components of all entries have their fields. The direct
    // get<bool> relies on ReadObjectSettings having read the same member as a bool.
    for (const Entry& entry : entries) {
        if (entry.json->contains("active")) byId[entry.id]->SetActive((*entry.json)["active"].get<bool>());
    }
    return true;
}

}  // namespace

// A failure in the two checks has made nothing, so only a failed Build is undone. Pass `built` in
// empty: the clean-up destroys everything listed in it, not just the objects of this call.
bool Read(World& world, Scene& scene, const Json& objects, ReadContext& context, Transform* parent, Built& built) {
    std::vector<Entry> entries;
    if (!CheckEntries(objects, entries, context) || !SortParentsFirst(entries, context)) return false;
    if (Build(world, scene, entries, context, parent, built)) return true;
    DestroyBuilt(world, built);
    return false;
}

// --- Writing --------------------------------------------------------------------------------------------------

namespace {

// The next id is firstId plus the table's size, and an object takes two entries, itself and its
// transform, so the numbers have gaps. With firstId 1 the root gets 1, its two further components
// 3 and 4, and the next object visited 5. emplace ignores a key already present, so a transform
// listed among the components keeps its object's id.
void CollectIds(const SceneObject& root, int64_t firstId, std::unordered_map<const Object*, int64_t>& ids) {
    WalkSubtree(root, [&ids, firstId](const SceneObject& object) {
        ids.emplace(&object, firstId + static_cast<int64_t>(ids.size()));
        // A transform is written as its object's id, which reads back as the transform where one is expected.
        ids.emplace(&object.GetTransform(), ids.at(&object));
        for (const auto& component : object.Components()) {
            ids.emplace(component.get(), firstId + static_cast<int64_t>(ids.size()));
        }
        return SubtreeWalk::Descend;
    });
}

Json WriteTransform(const Transform& transform, WriteContext& context) {
    return Json{{"position", FieldCodec<glm::vec3>::Write(transform.LocalPosition(), context)},
                {"rotation", FieldCodec<glm::quat>::Write(transform.LocalRotation(), context)},
                {"scale", FieldCodec<glm::vec3>::Write(transform.LocalScale(), context)}};
}

void WriteObject(const SceneObject& object, const SceneObject& root,
                 const std::unordered_map<const Object*, int64_t>& ids, WriteContext& context, Json& out) {
    Json entry = Json::object();
    entry["id"] = ids.at(&object);
    entry["name"] = object.Name();
    const Transform* parent = object.GetTransform().Parent();
    // The root may hang under a parent outside the subtree, which has no id and would make at()
    // throw, so its parent is written as null without a lookup.
    entry["parent"] = &object == &root || parent == nullptr ? Json(nullptr) : Json(ids.at(&parent->GetSceneObject()));
    entry["active"] = object.ActiveSelf();
    entry["layer"] = object.Layer();
    entry["tag"] = object.Tag();
    entry["transform"] = WriteTransform(object.GetTransform(), context);
    Json components = Json::array();
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const Transform*>(component.get()) != nullptr) continue;
        const TypeInfo* type = TypeRegistry::Global().Of(*component);
        if (type == nullptr) continue;  // types without a declaration are not copied
        Json fields = Json::object();
        for (const FieldInfo& field : type->fields) {
            fields[field.name] = field.write(type->fieldOwner(*component), context);
        }
        components.push_back(Json{{"type", type->name},
                                  {"id", ids.at(component.get())},
                                  {"enabled", component->IsEnabled()},
                                  {"fields", std::move(fields)}});
    }
    entry["components"] = std::move(components);
    out.push_back(std::move(entry));
}

}  // namespace

Json Write(const SceneObject& root, std::vector<Ref<Object>>& externals, int64_t firstId) {
    std::unordered_map<const Object*, int64_t> ids;
    CollectIds(root, firstId, ids);
    WriteContext context;
    context.encodeReference = [&](const Object* object) -> Json {
        // The id table is asked first, so anything inside the subtree becomes an id. An asset with
        // an empty path falls through to the externals.
        if (auto found = ids.find(object); found != ids.end()) return found->second;
        if (const auto* asset = dynamic_cast<const DataAsset*>(object); asset != nullptr && !asset->AssetPath().empty()) {
            return asset->AssetPath();
        }
        // Each such reference appends an entry, even for an object listed before, so the index is
        // the last position: 0 for the first one if the list came in empty.
        externals.emplace_back(const_cast<Object*>(object));
        return Json{{"external", externals.size() - 1}};
    };
    Json objects = Json::array();
    WalkSubtree(root, [&](const SceneObject& object) {
        WriteObject(object, root, ids, context, objects);
        return SubtreeWalk::Descend;
    });
    return objects;
}

}  // namespace engine::ObjectDocument
