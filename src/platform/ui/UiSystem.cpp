/*
 * Runs one world's UI from lists of raw pointers that components join and leave through Register
 * and Unregister. Each layout step queues stale layouts, reports size changes, rebuilds the queue,
 * refreshes the controls and then draws the canvases, so drawing sees the finished rectangles.
 * Queued roots, sprites and the event system are held as Ref instead, because they can go away
 * without unregistering.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

UiSystem& UiSystem::Of(World& world) {
    if (auto* system = world.GetSystem<UiSystem>()) return *system;
    return world.AddSystem<UiSystem>(world);
}

UiSystem::UiSystem(World& world) : world_(world) {
    // Looked up at each call rather than captured, so the locator never outlives the system it asks.
    world.SetPointLocator([&world](std::string_view name) -> std::optional<ScreenPoint> {
        const UiSystem* ui = world.GetSystem<UiSystem>();
        return ui != nullptr ? ui->LocateElement(name) : std::nullopt;
    });
}

std::optional<ScreenPoint> UiSystem::LocateElement(std::string_view name) const {
    std::vector<RectTransform*> elements;
    world_.FindObjectsOfType(elements);
    for (const RectTransform* element : elements) {
        if (element->Name() != name) continue;
        const Rect screen = element->ScreenRect();
        // An element without a visible size is passed over, so a later one of the same name can
        // still match.
        if (screen.width > 0 && screen.height > 0) return ScreenPoint{screen.Center().x, screen.Center().y};
    }
    return std::nullopt;
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
    // Collected and sorted afresh at each call, because the sorting fields are public and may
    // change at any time. The returned reference is to this shared list, which the next call
    // overwrites.
    rootCanvases_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->IsRootCanvas()) rootCanvases_.push_back(canvas);
    }
    std::sort(rootCanvases_.begin(), rootCanvases_.end(), [](const Canvas* a, const Canvas* b) {
        const auto key = [](const Canvas* canvas) {
            // False sorts before true, so an overlay canvas with order -5 still draws after a
            // world-space one with order 10. The serial differs for each canvas, which settles
            // ties that std::sort could otherwise leave in either order.
            return std::tuple(canvas->renderMode == RenderMode::ScreenSpaceOverlay, canvas->sortingOrder,
                              canvas->EnableSerial());
        };
        return key(a) < key(b);
    });
    return rootCanvases_;
}

void UiSystem::DrawCanvases(Batch2D& batch) {
    for (const Canvas* canvas : SortedCanvases()) canvas->Draw(batch);
}

void UiSystem::RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastResult>& out) {
    out.clear();
    const std::vector<Canvas*>& sorted = SortedCanvases();
    // Walks the drawing order backwards, so hits on the canvas drawn last come first in `out`.
    for (auto canvas = sorted.rbegin(); canvas != sorted.rend(); ++canvas)
        (*canvas)->Raycast(screenPoint, out);
}

void UiSystem::QueueLayout(RectTransform& root) {
    const Ref<RectTransform> ref(root);
    // A root already waiting is not added twice, so several changes in one frame cost one rebuild
    // of it.
    if (std::find(layoutQueue_.begin(), layoutQueue_.end(), ref) == layoutQueue_.end())
        layoutQueue_.push_back(ref);
}

// Rebuilds queued while this pass runs wait for the next one.
void UiSystem::RebuildQueuedLayouts() {
    // The pass list was emptied at the end of the last run, so the swap leaves an empty queue. A
    // rebuild that queues more layouts then grows the other vector and cannot disturb this loop.
    layoutPass_.swap(layoutQueue_);
    for (const Ref<RectTransform>& root : layoutPass_) {
        // A root destroyed after it was queued reads as null and is skipped.
        if (RectTransform* rect = root.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    layoutPass_.clear();
}

Texture* UiSystem::LoadSprite(const std::string& path) {
    // An entry whose texture is gone does not count as found; the picture is read again and the
    // entry replaced.
    if (auto found = sprites_.find(path); found != sprites_.end() && found->second)
        return found->second.Get();
    std::filesystem::path file;
    std::string error;
    if (!AssetDatabase::Of(world_).Resolve(path, file, error)) {
        Log::Error("cannot load the sprite: {}", error);
        return nullptr;
    }
    Image pixels;
    if (!Image::Load(file, pixels)) return nullptr;
    Texture& texture = world_.CreateAsset<Texture>(path);
    texture.SetAssetPath(path);
    texture.SetPixels(std::move(pixels));
    // Stored only after a successful read, so a path that failed is tried again at the next call.
    sprites_[path] = &texture;
    return &texture;
}

void UiSystem::Register(Canvas& canvas) {
    // The serial is new at each enabling, so a canvas switched off and on again draws above others
    // with the same mode and sorting order.
    canvas.enableSerial_ = nextCanvasSerial_++;
    canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiSystem::Register(Selectable& selectable) {
    selectables_.push_back(&selectable);
}

void UiSystem::Unregister(Selectable& selectable) {
    std::erase(selectables_, &selectable);
}

void UiSystem::Register(LayoutGroup& group) {
    layoutGroups_.push_back(&group);
}

void UiSystem::Unregister(LayoutGroup& group) {
    std::erase(layoutGroups_, &group);
}

void UiSystem::Register(UIBehaviour& behaviour) {
    behaviours_.push_back(&behaviour);
}

void UiSystem::Unregister(UIBehaviour& behaviour) {
    std::erase(behaviours_, &behaviour);
}

EventSystem* UiSystem::CurrentEventSystem() const {
    return eventSystem_.Get();
}

void UiSystem::SetCurrentEventSystem(EventSystem* events) {
    eventSystem_ = events;
}

void UiSystem::OnLayout(World& world) {
    QueueStaleLayouts();
    // Runs before the rebuild, so layouts queued by a behaviour's reaction are handled in this
    // same step.
    NotifyDimensionChanges();
    RebuildQueuedLayouts();
    // By index, since an iterator would not survive the list growing during a refresh.
    for (size_t i = 0; i < selectables_.size(); ++i) selectables_[i]->Refresh();
    // The render system draws its screen batch at its own render step, and systems run in the order they were
    // added, so the canvases go into the batch here: every layout step comes before every render step.
    if (auto* render = world.GetSystem<RenderSystem>(); render != nullptr && render->HasGraphics()) {
        DrawCanvases(render->Overlay());
    }
}

void UiSystem::QueueStaleLayouts() {
    const Application& application = world_.GetApplication();
    const glm::ivec2 screen(application.screenWidth, application.screenHeight);
    // The stored size starts at 0 by 0, so the first step with a real screen counts as a resize
    // and queues the groups' layouts.
    const bool resized = screen != screen_;
    screen_ = screen;
    for (LayoutGroup* group : layoutGroups_) {
        // Called ahead of the condition, where || would skip it on a resize.
        const bool childrenChanged = group->TakeChildCountChange();
        RectTransform* rect = group->GetRectTransform();
        if ((resized || childrenChanged) && rect != nullptr) LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

// By index: a behaviour's reaction may enable or disable others.
void UiSystem::NotifyDimensionChanges() {
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->CheckDimensions();
}

}  // namespace engine
