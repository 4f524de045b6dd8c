#pragma once

#include <vector>

#include "platform/data/Json.h"
#include "platform/object/DataAsset.h"
#include "platform/object/Ref.h"

namespace engine {

class SceneObject;

/// A stored hierarchy of scene objects with one root, instantiated by deep copy. Loaded from a template file, or
/// made in code from a live object; both are instantiated the same way.
class ObjectTemplate : public DataAsset {
public:
    /// The template's objects list, already checked to build without error.
    const Json& Objects() const { return objects_; }
    /// Objects outside the template that a template made in code refers to; their references stay as they are.
    const std::vector<Ref<Object>>& Externals() const { return externals_; }

private:
    friend class AssetDatabase;
    friend class Instantiation;
    Json objects_ = Json::array();
    std::vector<Ref<Object>> externals_;
};

}  // namespace engine
