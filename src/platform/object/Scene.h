#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

/// One loaded scene: a name, its build index in the scene list (−1 for scenes made in code and for the survivors
/// scene) and its root objects in order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    /// The root objects in order, listed when asked: the scene links its roots so that removing one costs the
    /// same however many there are.
    std::vector<SceneObject*> RootObjects() const;
    size_t RootCount() const { return rootCount_; }

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    SceneObject* firstRoot_ = nullptr;
    SceneObject* lastRoot_ = nullptr;
    size_t rootCount_ = 0;
};

/// One line of the scene list: build index = position in the list.
struct SceneListEntry {
    std::string name;
    /// Where the scene's data lives (a scene file path once scenes come from files).
    std::string path;
};

/// Fills a freshly created scene with its objects. Loading is all-or-nothing: on failure the loader returns false with
/// a message, and the world throws away whatever it created.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual bool Populate(World& world, Scene& scene, const SceneListEntry& entry, std::string& error) = 0;
};

/// Progress of an asynchronous scene load: 0 to 0.9 while it prepares, then done (progress 1) once activated.
struct AsyncSceneLoad {
    float progress = 0;
    bool isDone = false;
    /// While false the load stops at 0.9 and waits.
    bool allowSceneActivation = true;
    /// Set when the load failed; isDone is then true and the old scenes stay.
    std::string error;
};

}  // namespace engine
