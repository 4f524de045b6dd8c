#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/object/Scene.h"

namespace engine {

/// A scene loader whose scenes are built by functions registered by scene name: scenes made in code, for tests and
/// for the empty start-up scene.
class CodeSceneLoader final : public SceneLoader {
public:
    using Builder = std::function<bool(World&, Scene&, std::string& error)>;

    void Register(std::string sceneName, Builder builder) { builders_[std::move(sceneName)] = std::move(builder); }

    bool Populate(World& world, Scene& scene, const SceneListEntry& entry, std::string& error) override {
        auto found = builders_.find(entry.name);
        if (found == builders_.end()) {
            error = "no builder for scene '" + entry.name + "'";
            return false;
        }
        return found->second(world, scene, error);
    }

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
