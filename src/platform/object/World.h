#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSource.h"
#include "platform/object/Application.h"
#include "platform/object/BlockPool.h"
#include "platform/object/DataAsset.h"
#include "platform/object/EngineSystem.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Random.h"
#include "platform/object/Ref.h"
#include "platform/object/Routine.h"
#include "platform/object/Scene.h"
#include "platform/object/ScratchPool.h"
#include "platform/object/SceneObject.h"
#include "platform/object/StepList.h"
#include "platform/object/Time.h"
#include "platform/storage/PreferenceStore.h"

namespace engine {

struct WorldSettings {
    /// Where the preference store lives; the application resolves it from the per-user config directory.
    std::filesystem::path preferencesFile;
    /// The app's persistent data directory.
    std::filesystem::path dataDirectory;
    uint64_t randomSeed = 0;
};

/// Raised after a scene load has run the creation and enable steps of the new scene.
struct SceneLoadedArgs {
    Scene* scene = nullptr;
};

/// One engine instance: the object table, the scenes and their objects, the clock, input, routines, preferences,
/// data assets and the engine systems, driven by the frame function. One world at a time is current; statics such
/// as singletons reach it through World::Current().
class World {
public:
    explicit World(WorldSettings settings = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    /// Shuts down: runs the disable and destroy steps of every object, saves the preferences.
    ~World();

    /// The world that exists now, or null.
    static World* Current();
    /// True while the destructor takes the objects down: destroy steps can tell shut-down from a scene change.
    bool IsShuttingDown() const { return shuttingDown_; }

    // --- The frame --------------------------------------------------------------------------------------------
    /// Runs one frame of `unscaledDeltaSeconds` (headless runs pass a fixed delta). The order of the steps is
    /// documented at the definition.
    void Frame(float unscaledDeltaSeconds);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    /// The device or script that feeds input each frame; none leaves input idle.
    void SetInputSource(std::unique_ptr<InputSource> source) { inputSource_ = std::move(source); }
    /// Every frame's polled events are also handed to the recorder, whatever the source (a person playing).
    void SetInputRecorder(InputRecorder* recorder) { inputRecorder_ = recorder; }
    /// Places the named things that input scripts tap on (the UI system registers itself); one at a time.
    void SetPointLocator(PointLocator locator) { pointLocator_ = std::move(locator); }
    PreferenceStore& Preferences() { return *preferences_; }
    const std::filesystem::path& DataDirectory() const { return settings_.dataDirectory; }
    Application& GetApplication() { return application_; }
    Random& GetRandom() { return random_; }
    RoutineScheduler& Routines() { return routines_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& system : systems_) {
            if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
        }
        return nullptr;
    }

    // --- Objects ----------------------------------------------------------------------------------------------
    /// A new active root object in `scene` (the active scene when null).
    SceneObject& CreateSceneObject(std::string name, Scene* scene = nullptr);
    /// Deferred destruction: the object stays alive until the end of this frame. Destroying twice is harmless.
    void Destroy(Object& object);
    /// Destroys the object at the end of the first frame at least `seconds` of scaled time from now.
    void Destroy(Object& object, float seconds);
    /// Destroys at once (edit-time code and tests).
    void DestroyImmediate(Object& object);
    /// Moves the object's root to the survivors scene, which scene loads leave alone.
    void DontDestroyOnLoad(SceneObject& object);

    /// The scene-wide search: the first component of type T on an active object, in creation order, across the
    /// loaded scenes and the survivors.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects_) {
            if (!object || !object->ActiveInHierarchy()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object && (includeInactive || object->ActiveInHierarchy())) object->GetComponents<T>(out);
        }
    }
    size_t SceneObjectCount() const { return objects_.size() - destroyedObjectSlots_; }
    size_t LiveObjectCount() const { return table_.LiveCount(); }

    // --- Data assets ------------------------------------------------------------------------------------------
    template <class T>
    T& CreateAsset(std::string name = {}) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T& created = *asset;
        Register(created);
        assets_.push_back(std::move(asset));
        return created;
    }

    // --- Scenes -----------------------------------------------------------------------------------------------
    void SetSceneList(std::vector<SceneListEntry> list) { sceneList_ = std::move(list); }
    const std::vector<SceneListEntry>& SceneList() const { return sceneList_; }
    void SetSceneLoader(std::unique_ptr<SceneLoader> loader) { sceneLoader_ = std::move(loader); }

    /// Replaces every loaded scene (not the survivors) with the scene at `buildIndex`, at the end of this frame.
    /// False, with a logged error, when the index is not in the scene list.
    bool LoadScene(int buildIndex);
    /// The same, prepared over the next frame; `allowSceneActivation` holds it at 0.9.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    /// Loads at once, outside the frame (start-up, tests). False with the message when the load failed.
    bool LoadSceneNow(int buildIndex, std::string* error = nullptr);

    Scene& ActiveScene() { return *activeScene_; }
    Scene& SurvivorsScene() { return *survivors_; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    GuardedEvent<SceneLoadedArgs> SceneLoaded;

    // --- Lifecycle batches ------------------------------------------------------------------------------------
    /// While a batch is open, the creation and enable steps of new or activated components wait; closing the
    /// batch runs them, in execution order (scene loads) or in creation order (template instances).
    class LifecycleBatch {
    public:
        enum class Order { ExecutionOrder, CreationOrder };
        LifecycleBatch(World& world, Order order);
        LifecycleBatch(const LifecycleBatch&) = delete;
        LifecycleBatch& operator=(const LifecycleBatch&) = delete;
        ~LifecycleBatch() { Close(); }
        /// Runs the waiting steps now (idempotent).
        void Close();
        /// Throws away the waiting steps: for loads that failed and destroy what they made.
        void Cancel();

    private:
        World& world_;
        Order order_;
        bool open_ = true;
    };

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;

    void Register(Object& object);
    void Unregister(Object& object);

    // Lifecycle (World.cpp)
    void OnComponentAttached(Component& component);
    void RunCreationAndEnable(Component& component);
    void RunEnable(Component& component);
    void RunDisable(Component& component, bool stopRoutines);
    void OnActiveInHierarchyChanged(SceneObject& object);
    void ApplyActiveInHierarchy(SceneObject& object, bool parentActive);
    void OnParentChanged(Transform& transform, Transform* oldParent);
    void SetObjectScene(SceneObject& object, Scene* scene);
    void DestroyNow(Object& object);
    void DestroySceneObjectNow(SceneObject& object);
    /// Takes a subtree's root out of its parent's children or its scene's roots.
    void DetachFromHierarchy(SceneObject& root);
    /// The last step of destroying an object whose steps have run: its handles go, then the object.
    void ReleaseObject(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void LeaveStepLists(Component& component);
    void AddRoot(SceneObject& object, Scene& scene);
    /// Takes `object` out of its scene's roots; false when it is not one of them.
    bool RemoveRoot(SceneObject& object);
    /// Appends a root to its scene's list; `object` is not in any list yet.
    static void LinkRoot(SceneObject& object, Scene& scene);
    void CompactObjects();
    static void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);

    // The frame (WorldFrame.cpp)
    /// By index: a system may add another one (first use of a service) while the systems are being walked.
    template <class Call>
    void ForEachSystem(Call call) {
        for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
    }
    void AdvanceTime(float unscaledDeltaSeconds);
    void PollInput();
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void FlushDestruction();
    void EndOfFrame();

    // Scenes (WorldScenes.cpp)
    void ProcessSceneLoads();
    bool ActivateScene(int buildIndex, std::string& error);
    void UnloadScene(Scene& scene);

    WorldSettings settings_;
    ObjectTable& table_;
    Time time_;
    Input input_;
    std::unique_ptr<InputSource> inputSource_;
    InputRecorder* inputRecorder_ = nullptr;
    PointLocator pointLocator_;
    std::vector<InputEvent> frameEvents_;
    std::unique_ptr<PreferenceStore> preferences_;
    Application application_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    /// Ends a scene object and gives its block back to the world's pool.
    struct ReturnToPool {
        void operator()(SceneObject* object) const;
    };
    // Scene objects, each with its transform, come from a pool of their own: scenes make and destroy them by
    // the thousand. Declared before the list, it outlasts every object.
    BlockPool<SceneObject> objectBlocks_;
    // Every scene object, in creation order (the order of the scene-wide search). Destroyed objects leave null
    // entries until the end of the frame.
    std::vector<std::unique_ptr<SceneObject, ReturnToPool>> objects_;
    size_t destroyedObjectSlots_ = 0;
    std::vector<std::unique_ptr<DataAsset>> assets_;
    uint64_t nextCreationSerial_ = 1;

    // Components that take the every-frame step, and those of them whose type has a physics-step callback.
    StepList updateList_{&Component::updateSlot_};
    StepList fixedStepList_{&Component::fixedStepSlot_};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startPass_;

    std::vector<Ref<Object>> destroyQueue_;
    // Lists of the hierarchy passes (activation changes, destruction), lent per pass: steps run inside a pass
    // may start another one.
    ScratchPool<Ref<SceneObject>> changedScratch_;
    ScratchPool<SceneObject*> subtreeScratch_;
    struct TimedDestroy {
        Ref<Object> object;
        double dueTime;
    };
    std::vector<TimedDestroy> timedDestroys_;

    // Batches: pending creation/enable steps while any batch is open.
    int openBatches_ = 0;
    LifecycleBatch::Order batchOrder_ = LifecycleBatch::Order::CreationOrder;
    std::vector<Ref<Component>> batchPending_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* activeScene_ = nullptr;
    std::vector<SceneListEntry> sceneList_;
    std::unique_ptr<SceneLoader> sceneLoader_;
    int requestedScene_ = -1;
    struct AsyncRequest {
        int buildIndex;
        std::shared_ptr<AsyncSceneLoad> load;
    };
    std::vector<AsyncRequest> asyncLoads_;
    bool shuttingDown_ = false;
};

}  // namespace engine
