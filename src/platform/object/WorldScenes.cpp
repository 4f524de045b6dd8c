/*
 * Defers scene changes to the end of the frame and swaps scenes there. Requests are checked
 * against the scene list and stored; ProcessSceneLoads, called from EndOfFrame after the
 * destruction flush, carries them out through LoadSceneNow. ActivateScene fills the new scene
 * before touching the old ones, so a failed load leaves the current scene in place.
 */
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace engine {

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
        Log::Error("cannot load scene {}: the scene list has {} scenes", buildIndex, sceneList_.size());
        return false;
    }
    // There is one slot, so a later request in the same frame replaces an earlier one.
    requestedScene_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncSceneLoad>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
        load->error = "scene " + std::to_string(buildIndex) + " is not in the scene list";
        Log::Error("cannot load scene {}: the scene list has {} scenes", buildIndex, sceneList_.size());
        // A refused load is already done, so code waiting on the handle ends and finds the reason
        // in `error`.
        load->isDone = true;
        return load;
    }
    asyncLoads_.push_back({buildIndex, load});
    return load;
}

bool World::LoadSceneNow(int buildIndex, std::string* error) {
    std::string message;
    bool loaded = false;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
        message = "scene " + std::to_string(buildIndex) + " is not in the scene list";
    } else {
        loaded = ActivateScene(buildIndex, message);
    }
    if (!loaded) {
        Log::Error("cannot load scene {}: {}", buildIndex, message);
        if (error != nullptr) *error = message;
    }
    return loaded;
}

void World::ProcessSceneLoads() {
    if (requestedScene_ >= 0) {
        // Cleared before the load, so a request made while it runs is kept for the next frame.
        const int buildIndex = std::exchange(requestedScene_, -1);
        LoadSceneNow(buildIndex);
    }
    // One asynchronous load moves per frame: prepared at the first end of frame, activated at a later one.
    if (asyncLoads_.empty()) return;
    AsyncRequest& request = asyncLoads_.front();
    AsyncSceneLoad& load = *request.load;
    // Only the number changes here; the scene is populated when it is activated.
    if (load.progress < 0.9f) {
        load.progress = 0.9f;
        return;
    }
    // A load held back here also holds up those queued behind it.
    if (!load.allowSceneActivation) return;
    std::string error;
    if (!LoadSceneNow(request.buildIndex, &error)) load.error = error;
    load.progress = 1.0f;
    load.isDone = true;
    asyncLoads_.erase(asyncLoads_.begin());
}

bool World::ActivateScene(int buildIndex, std::string& error) {
    if (!sceneLoader_) {
        error = "no scene loader is set";
        return false;
    }
    const SceneListEntry& entry = sceneList_[static_cast<size_t>(buildIndex)];
    auto owned = std::make_unique<Scene>(entry.name, buildIndex);
    Scene& scene = *owned;
    LifecycleBatch batch(*this, LifecycleBatch::Order::ExecutionOrder);
    if (!sceneLoader_->Populate(*this, scene, entry, error)) {
        // The half-filled scene is emptied while `owned` still keeps it alive; the loop ends only
        // because a destroyed root leaves the list.
        batch.Cancel();
        while (scene.lastRoot_ != nullptr) DestroySceneObjectNow(*scene.lastRoot_);
        return false;
    }
    // The old scenes go before the new one's creation steps, and objects spawned while they go land in the new one.
    std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
    scenes_.clear();
    scenes_.push_back(std::move(owned));
    activeScene_ = &scene;
    // `old` owns the previous scenes until this function returns, past the removal of their
    // objects.
    for (const auto& previous : old) UnloadScene(*previous);
    batch.Close();
    SceneLoaded.Raise(nullptr, {&scene});
    return true;
}

void World::UnloadScene(Scene& scene) {
    while (scene.firstRoot_ != nullptr) DestroySceneObjectNow(*scene.firstRoot_);
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(rootCount_);
    for (SceneObject* root = firstRoot_; root != nullptr; root = root->nextRoot_) roots.push_back(root);
    return roots;
}

}  // namespace engine
