/*
 * Runs the life cycle of scene objects and components: creation, enabling, activation, scene
 * membership and destruction. Attaching a component or activating a hierarchy leads to
 * RunCreationAndEnable, either at once or, while a batch is open, when the outermost batch closes.
 * Deferred destruction collects handles in a queue that FlushDestruction empties; disable steps
 * come first, then destroy steps, then the release of handles and memory. Game code called from
 * these steps may destroy or reshape what is being worked on, so handles and flags are checked
 * again after such calls. Flags are set before the step they record, which keeps nested calls from
 * running it twice.
 */
#include "platform/object/World.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "platform/log/Log.h"

namespace engine {
namespace {
// Not an owning pointer: the constructor sets it and the destructor clears it as its last act, so
// destroy steps can still reach the world.
World* currentWorld = nullptr;

// A long destroy queue's objects are mostly out of the cache, and destroying one waits on several misses in
// turn; asking for the object a few places ahead overlaps those waits. Only the lines a tear-down reads are
// asked for: the rest would take memory bandwidth the waits share. A prefetch is only a hint and cannot fault,
// so the span of a scene object is asked for whatever the object is.
constexpr size_t kDestroyLookahead = 12;
void Prefetch(const Object* object) {
    if (object == nullptr) return;
    const auto* bytes = reinterpret_cast<const char*>(object);
    // The second argument, 1, asks for the line in a state ready for writing, since a tear-down
    // changes these lines as well as reading them.
    for (const size_t offset : SceneObject::kTearDownLines) __builtin_prefetch(bytes + offset, 1);
}
}  // namespace

// The preference store reads its path from settings_, not from the parameter, which has been moved
// from by then; this relies on settings_ being declared first. The survivors scene stays out of
// scenes_, and an empty first scene gives CreateSceneObject a target before anything is loaded.
World::World(WorldSettings settings)
    : settings_(std::move(settings)),
      table_(ObjectTable::Acquire()),
      preferences_(std::make_unique<PreferenceStore>(settings_.preferencesFile)),
      random_(settings_.randomSeed),
      survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    assert(currentWorld == nullptr && "one world at a time");
    currentWorld = this;
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    activeScene_ = scenes_.back().get();
}

// The order matters. Systems hear of the shutdown first but stay allocated until the objects are
// gone, so destroy steps can still find them. Preferences are saved after that, so values written
// by those steps are kept. The table is released once objects and assets have left it.
World::~World() {
    shuttingDown_ = true;
    ForEachSystem([&](EngineSystem& system) { system.OnShutdown(*this); });
    // Roots in creation order; each takes its hierarchy with it.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Indexing and rereading the size lets destroy steps append objects during the loop.
        // Destroyed objects leave null slots rather than shifting the list, so a child that went
        // with its root is met here as null.
        SceneObject* object = objects_[i].get();
        if (object != nullptr && object->GetTransform().Parent() == nullptr) DestroySceneObjectNow(*object);
    }
    // Handles leave the table while the assets still exist; clearing the list first would leave
    // nothing to read the ids from.
    for (auto& asset : assets_) Unregister(*asset);
    assets_.clear();
    systems_.clear();
    preferences_->Save();
    ObjectTable::Release(table_);
    currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }

void World::Register(Object& object) {
    object.world_ = this;
    object.table_ = &table_;
    object.id_ = table_.Register(object);
}

void World::Unregister(Object& object) { table_.Unregister(object.id_); }

SceneObject& World::CreateSceneObject(std::string name, Scene* scene) {
    std::unique_ptr<SceneObject, ReturnToPool> owned(new (objectBlocks_.Allocate()) SceneObject);
    SceneObject& object = *owned;
    object.name_ = std::move(name);
    // Taken before the push, so it equals the index the object is about to get: with 3 entries in
    // the list, the new object is at slot 3. ReleaseObject finds the entry through it.
    object.worldSlot_ = objects_.size();
    Register(object);
    objects_.push_back(std::move(owned));

    Transform& transform = object.transform_;
    transform.time_ = &time_;
    transform.awakeRan_ = true;  // a transform takes no steps
    Register(transform);

    Scene& target = scene != nullptr ? *scene : *activeScene_;
    // The scene is set directly instead of through AddRoot, because a new object has no children
    // whose scene would need changing.
    object.scene_ = &target;
    LinkRoot(object, target);
    return object;
}

void World::ReturnToPool::operator()(SceneObject* object) const {
    // The pool must be looked up before the destructor runs, as the object can no longer be asked
    // for its world afterwards.
    BlockPool<SceneObject>& pool = object->GetWorld().objectBlocks_;
    object->~SceneObject();
    pool.Deallocate(object);
}

// --- Lifecycle ------------------------------------------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
    // Registration and the serial come before any game code, since Awake may already use handles
    // to the component. On an inactive object the creation step waits until ApplyActiveInHierarchy
    // reaches it.
    Register(component);
    component.time_ = &time_;
    component.creationSerial_ = nextCreationSerial_++;
    component.executionOrder_ = component.ExecutionOrder();
    if (component.takesUpdates_) updateList_.Add(component);
    if (component.takesFixedSteps_) fixedStepList_.Add(component);
    if (!component.GetSceneObject().ActiveInHierarchy()) return;
    if (openBatches_ > 0) {
        batchPending_.emplace_back(component);
    } else {
        RunCreationAndEnable(component);
    }
}

// Safe to call again for the same component: the flags let each step through only when it is due.
// A disabled component still gets Awake, but not OnEnable. Awake may destroy the component,
// deactivate its object or call SetEnabled, so the conditions for enabling are read after it.
void World::RunCreationAndEnable(Component& component) {
    Ref<Component> alive(component);
    if (!component.awakeRan_) {
        component.awakeRan_ = true;
        component.Awake();
        if (!alive) return;
    }
    if (component.enabled_ && !component.enableStepRan_ && component.GetSceneObject().ActiveInHierarchy()) {
        RunEnable(component);
    }
}

void World::RunEnable(Component& component) {
    component.enableStepRan_ = true;
    // On the first enable this is false, as the start step is still to come; a component that has
    // started and is enabled again is ready at once.
    component.readyForSteps_ = component.started_;
    // The queue flag prevents a second entry when a component is switched off and on again before
    // its start step.
    if (!component.started_ && !component.queuedForStart_) {
        component.queuedForStart_ = true;
        startQueue_.emplace_back(component);
    }
    // Last on purpose: OnEnable may disable or destroy the component. With enableStepRan_ already
    // set, a SetEnabled(false) from inside it gets its matching OnDisable.
    component.OnEnable();
}

// OnDisable runs only to match an earlier OnEnable, but routines are stopped even without one.
// SetEnabled passes false, so switching a component off leaves its routines alone, while
// deactivating its object or destroying it stops them.
void World::RunDisable(Component& component, bool stopRoutines) {
    if (stopRoutines) routines_.StopAll(component);
    if (!component.enableStepRan_) return;
    component.enableStepRan_ = false;
    component.readyForSteps_ = false;
    component.OnDisable();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or under an inactive object, only the flag is recorded; RunCreationAndEnable
    // reads it when the object becomes active.
    if (!awakeRan_ || !sceneObject_->ActiveInHierarchy()) return;
    if (enabled) {
        GetWorld().RunEnable(*this);
    } else {
        GetWorld().RunDisable(*this, false);
    }
}

void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    WalkSubtree(root, [&out](SceneObject& at) {
        out.push_back(&at);
        return SubtreeWalk::Descend;
    });
}

void World::OnActiveInHierarchyChanged(SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    ApplyActiveInHierarchy(object, parent == nullptr || parent->GetSceneObject().ActiveInHierarchy());
}

void World::ApplyActiveInHierarchy(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_;
    // An unchanged result ends the pass: SetActive(true) below an inactive parent stores the
    // object's own flag but runs no steps.
    if (active == object.activeInHierarchy_) return;

    // Settle the flags of the whole subtree first, so that steps see the final state, then run the steps parents
    // first. Objects under an inactive child keep their state and take no steps.
    const auto changed = changedScratch_.Borrow();
    WalkSubtree(object, [&](SceneObject& at) {
        // The starting object is exempt because SetActive(false) has already cleared its own flag,
        // and testing it would end the walk before anything was updated. For example, with A above
        // B and an inactive C, activating A changes A and B, and skips C with all below it.
        if (&at != &object && !at.activeSelf_) return SubtreeWalk::SkipChildren;
        at.activeInHierarchy_ = active;
        changed->emplace_back(at);
        return SubtreeWalk::Descend;
    });

    for (const Ref<SceneObject>& ref : *changed) {
        SceneObject* at = ref.Get();
        // An earlier step may have destroyed this object or switched it back. In the second case
        // the nested pass has already dealt with it, so continuing would run steps for a state
        // that no longer holds.
        if (at == nullptr || at->activeInHierarchy_ != active) continue;
        // Entry 0 is the transform, which takes no steps. The size is reread because steps may add
        // components; one that has already been enabled on attachment passes through without
        // repeating anything.
        for (size_t i = 1; i < at->components_.size(); ++i) {
            Component& component = *at->components_[i];
            if (active) {
                if (openBatches_ > 0) {
                    batchPending_.emplace_back(component);
                } else {
                    RunCreationAndEnable(component);
                }
            } else {
                RunDisable(component, true);
            }
            // The handle is tested first, since the object may have been deleted by the step that
            // just ran.
            if (!ref || at->activeInHierarchy_ != active) break;
        }
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    GetWorld().OnActiveInHierarchyChanged(*this);
}

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    const int before = layer_;
    // Where asserts are compiled out, a value out of range is clamped: 40 becomes 31 and -1
    // becomes 0. The comparison below uses the clamped value, so no change is reported if the
    // layer ends up the same.
    layer_ = std::clamp(layer, 0, 31);
    if (layer_ != before) transform_.TellLayerChanged();
}

Scene* SceneObject::GetScene() const { return scene_; }

SceneObject::SceneObject() {
    assert(OffsetOf(&transform_) + sizeof(Object) <= kTearDownLines[3] + kCacheLineBytes &&
           OffsetOf(&transform_.children_) == kTearDownLines.back() &&
           OffsetOf(&transform_.children_ + 1) <= kTearDownLines.back() + kCacheLineBytes &&
           "what a tear-down reads lies in kTearDownLines");
    // Subtracting 1 gives the last byte used instead of the first one after it. With 64-byte
    // lines, fields filling offsets 64 to 127 give 1 on both sides; without the subtraction, 128 /
    // 64 would give 2.
    assert(OffsetOf(&transform_.localPosition_) / kCacheLineBytes ==
               (OffsetOf(&transform_.watchers_ + 1) - 1) / kCacheLineBytes &&
           "what a move of the transform writes lies in one cache line");
    transform_.sceneObject_ = this;
    // The transform is a member of the object, yet takes entry 0 of the component list; loops over
    // components that run steps therefore begin at 1.
    components_.push_back(ComponentList::Entry(&transform_));
}

// The front entry points at a member, not at a separate allocation, so the list must let go of it
// instead of deleting it.
SceneObject::~SceneObject() { components_.ReleaseFront(); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->sceneObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // The owner and the list entry are set beforehand because this call may run Awake and
    // OnEnable, which can look up the component or destroy it. Nothing touches it afterwards.
    GetWorld().OnComponentAttached(attached);
}

void World::AddRoot(SceneObject& object, Scene& scene) {
    SetObjectScene(object, &scene);
    LinkRoot(object, scene);
}

void World::LinkRoot(SceneObject& object, Scene& scene) {
    object.previousRoot_ = scene.lastRoot_;
    object.nextRoot_ = nullptr;
    (scene.lastRoot_ != nullptr ? scene.lastRoot_->nextRoot_ : scene.firstRoot_) = &object;
    scene.lastRoot_ = &object;
    ++scene.rootCount_;
}

bool World::RemoveRoot(SceneObject& object) {
    Scene* scene = object.scene_;
    // A root without a predecessor must be its scene's first, so anything else without one is not
    // in the list. This holds because removal clears both links.
    if (scene == nullptr || (scene->firstRoot_ != &object && object.previousRoot_ == nullptr)) return false;
    (object.previousRoot_ != nullptr ? object.previousRoot_->nextRoot_ : scene->firstRoot_) =
        object.nextRoot_;
    (object.nextRoot_ != nullptr ? object.nextRoot_->previousRoot_ : scene->lastRoot_) = object.previousRoot_;
    object.previousRoot_ = nullptr;
    object.nextRoot_ = nullptr;
    --scene->rootCount_;
    return true;
}

void World::SetObjectScene(SceneObject& object, Scene* scene) {
    WalkSubtree(object, [scene](SceneObject& at) {
        at.scene_ = scene;
        return SubtreeWalk::Descend;
    });
}

void World::OnParentChanged(Transform& transform, Transform* /*oldParent*/) {
    SceneObject& object = transform.GetSceneObject();
    Transform* parent = transform.Parent();
    // An object that loses its parent keeps its scene; only a new parent can bring another one,
    // and then the whole subtree follows.
    if (parent != nullptr) SetObjectScene(object, parent->GetSceneObject().scene_);
    ApplyActiveInHierarchy(object, parent == nullptr || parent->GetSceneObject().ActiveInHierarchy());
}

void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().GetSceneObject();
    if (&root != &object) {
        Log::Warning("DontDestroyOnLoad works on root objects; '{}' is kept with its root '{}'", object.Name(),
                     root.Name());
    }
    if (root.scene_ == survivors_.get()) return;
    // Removal must come first: it finds the list through scene_, which AddRoot overwrites.
    RemoveRoot(root);
    AddRoot(root, *survivors_);
}

// --- Destruction ----------------------------------------------------------------------------------------------

void World::Destroy(Object& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Object& object, float seconds) {
    if (seconds <= 0) {
        Destroy(object);
        return;
    }
    // The request flag is not set here, so a plain Destroy can still take the object sooner; the
    // handle then resolves to null when its time comes.
    timedDestroys_.push_back({Ref<Object>(object), time_.time + seconds});
}

void World::DestroyImmediate(Object& object) { DestroyNow(object); }

void World::DestroyNow(Object& object) {
    // SceneObject is final: a type comparison names it without the search of a cast, once per destroyed object.
    if (typeid(object) == typeid(SceneObject)) {
        DestroySceneObjectNow(static_cast<SceneObject&>(object));
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    } else if (auto* asset = dynamic_cast<DataAsset*>(&object)) {
        Unregister(*asset);
        std::erase_if(assets_, [asset](const auto& owned) { return owned.get() == asset; });
    }
}

// Deactivates the hierarchy so that disable steps come first, runs the destroy steps parents
// first, then unlinks the root and releases the objects.
void World::DestroySceneObjectNow(SceneObject& root) {
    if (root.components_.size() == 1 && root.transform_.Children().empty()) {
        // Nothing but a transform, which takes no steps, and nothing below: no game code can run, so there is
        // no disable step to run, no hierarchy to take again and nothing that could have destroyed it
        // meanwhile.
        DetachFromHierarchy(root);
        ReleaseObject(root);
        return;
    }
    Ref<SceneObject> alive(root);
    const auto subtree = subtreeScratch_.Borrow();
    if (root.ActiveInHierarchy()) {
        // Clearing the object's own flag sends the normal deactivation pass through the active
        // part of the subtree, which stops its routines and runs OnDisable.
        root.activeSelf_ = false;
        OnActiveInHierarchyChanged(root);
        if (!alive) return;
    }
    CollectSubtree(root, *subtree);
    bool stepsRan = false;  // whether game code ran that may have reshaped the hierarchy
    for (SceneObject* object : *subtree) {
        for (size_t i = 1; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            stepsRan |= component.liveRoutines_ != 0;  // an ended routine's frame runs its locals' destructors
            routines_.StopAll(component);
            // A component whose Awake never ran gets no OnDestroy. The flag is set before the call
            // so that a nested destruction does not repeat it.
            if (component.awakeRan_ && !component.destroyStepRan_) {
                component.destroyStepRan_ = true;
                stepsRan = true;
                component.OnDestroy();
            }
        }
    }
    if (!alive) return;
    if (stepsRan) {
        // The destroy steps may have reshaped the hierarchy; take it again.
        subtree->clear();
        CollectSubtree(root, *subtree);
    }

    DetachFromHierarchy(root);
    // Backwards, so children are deleted before their parents. Only the top object was unlinked,
    // since the links below it disappear with the subtree.
    for (auto it = subtree->rbegin(); it != subtree->rend(); ++it) ReleaseObject(**it);
}

void World::DetachFromHierarchy(SceneObject& root) {
    // A root is known from its scene's list, whose links a tear-down reads anyway: only a child reads its
    // parent, which lies on a line of the transform that destroying a root does not touch.
    if (RemoveRoot(root)) return;
    if (Transform* parent = root.transform_.Parent()) parent->DetachChild(root.transform_);
}

void World::ReleaseObject(SceneObject& object) {
    // The transform, first in the list, never joins the step lists.
    for (size_t i = 1; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        LeaveStepLists(component);
        Unregister(component);
    }
    Unregister(object.transform_);
    Unregister(object);
    // The slot is emptied but kept, so the worldSlot_ of later objects stays right until
    // CompactObjects. The counter lets SceneObjectCount leave out the empty slots.
    ++destroyedObjectSlots_;
    objects_[object.worldSlot_].reset();  // deletes the object and its components
}

void World::DestroyComponentNow(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its scene object '{}'", component.Name());
        return;
    }
    Ref<Component> alive(component);
    RunDisable(component, true);
    if (!alive) return;
    if (component.awakeRan_ && !component.destroyStepRan_) {
        component.destroyStepRan_ = true;
        component.OnDestroy();
        if (!alive) return;
    }
    // RunDisable already stopped the routines, but OnDisable or OnDestroy may have started new
    // ones.
    routines_.StopAll(component);
    LeaveStepLists(component);
    Unregister(component);
    component.sceneObject_->components_.Erase(&component);
}

void World::LeaveStepLists(Component& component) {
    updateList_.Remove(component);
    fixedStepList_.Remove(component);
}

void World::FlushDestruction() {
    // Due entries join the queue before it is emptied, so they go in this same flush. Destroy with
    // 2 seconds at time 10 is due at 12, and goes in the first flush at or after that time.
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].dueTime <= time_.time) {
            if (Object* object = timedDestroys_[i].object.Get()) Destroy(*object);
            // The last entry fills the gap, and i stays put so that the moved entry is checked
            // too. The order of the timed list therefore is not kept.
            timedDestroys_[i] = timedDestroys_.back();
            timedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Destroy steps may queue more; the loop takes those too. Each handle is resolved first, so an object
    // destroyed twice, or already gone with its parent, is skipped.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        const size_t ahead = i + kDestroyLookahead;
        if (ahead < destroyQueue_.size()) Prefetch(destroyQueue_[ahead].Get());
        if (Object* object = destroyQueue_[i].Get()) DestroyNow(*object);
    }
    destroyQueue_.clear();
}

void World::CompactObjects() {
    if (destroyedObjectSlots_ == 0) return;
    // Erasing keeps the remaining order, which the scene-wide search relies on, but shifts
    // indices: in A, null, C, the slot of C goes from 2 to 1, hence the renumbering.
    std::erase_if(objects_, [](const auto& object) { return object == nullptr; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = i;
    destroyedObjectSlots_ = 0;
}

// --- Batches --------------------------------------------------------------------------------------------------

World::LifecycleBatch::LifecycleBatch(World& world, Order order) : world_(world), order_(order) {
    // Batches nest, and the outermost one decides the order; an inner batch's own order has no
    // effect.
    if (world_.openBatches_++ == 0) world_.batchOrder_ = order_;
}

void World::LifecycleBatch::Close() {
    if (!open_) return;
    open_ = false;
    if (--world_.openBatches_ > 0) return;  // the outermost batch runs everything
    // The list is taken out before any step runs, so steps that open batches of their own do not
    // alter the one being walked. With the count at 0, components attached by these steps run at
    // once.
    std::vector<Ref<Component>> pending = std::move(world_.batchPending_);
    world_.batchPending_.clear();
    if (world_.batchOrder_ == Order::ExecutionOrder) {
        std::stable_sort(pending.begin(), pending.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const Component* x = a.Get();
            const Component* y = b.Get();
            // Components destroyed while waiting sort to the end, which keeps the comparison
            // consistent. The others go by order, then serial: (5, 1), (0, 7), (5, 3) becomes (0,
            // 7), (5, 1), (5, 3).
            if (x == nullptr || y == nullptr) return x != nullptr;
            return std::pair(x->executionOrder_, x->creationSerial_) < std::pair(y->executionOrder_, y->creationSerial_);
        });
    }
    for (const Ref<Component>& ref : pending) {
        Component* component = ref.Get();
        // A component whose object is inactive by now is passed over; a later activation runs its
        // steps.
        if (component != nullptr && component->GetSceneObject().ActiveInHierarchy()) {
            world_.RunCreationAndEnable(*component);
        }
    }
}

void World::LifecycleBatch::Cancel() {
    if (!open_) return;
    open_ = false;
    // Cancelling an inner batch only closes it; the waiting steps stay for the outermost one,
    // since the shared list does not tell which batch added them.
    if (--world_.openBatches_ == 0) world_.batchPending_.clear();
}

// --- Component helpers ----------------------------------------------------------------------------------------

const std::string& Component::Name() const { return sceneObject_->Name(); }
Transform& Component::GetTransform() const { return sceneObject_->GetTransform(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's active state counts, so a disabled component can still start a routine. On
    // refusal the caller gets a default handle.
    if (!sceneObject_->ActiveInHierarchy()) {
        Log::Error("a routine cannot start on '{}': the object is inactive", Name());
        return {};
    }
    return GetWorld().routines_.Start(*this, std::move(routine), GetWorld().time_);
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().routines_.Stop(handle); }
void Component::StopAllRoutines() { GetWorld().routines_.StopAll(*this); }

}  // namespace engine
