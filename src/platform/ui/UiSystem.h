#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"
#include "platform/object/EngineSystem.h"
#include "platform/object/Ref.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiRaycastResult.h"

namespace engine {

class Canvas;
class EventSystem;
class LayoutGroup;
class RectTransform;
class Selectable;
class UIBehaviour;

/// The UI of one world: it knows the enabled canvases, selectables and layout groups, runs queued layouts and
/// refreshes the controls' looks at the layout step (headless runs too), and puts the canvases into the
/// render system's screen batch where a GL context exists. Hit tests and clicks need no graphics.
class UiSystem : public EngineSystem {
  public:
    /// The world's UI system, added on first use (enabling a canvas adds it). Systems may not be added while
    /// the frame walks them, so a game whose first canvas can appear inside a system callback (a tween's end,
    /// a delayed call) calls this while setting the world up.
    static UiSystem& Of(World& world);

    /// Registers with the world as its point locator, so input scripts can tap UI elements by name.
    explicit UiSystem(World& world);

    /// Root canvases in drawing order: world-space ones, then screen ones, each by sorting order, then by the
    /// order they were enabled in.
    const std::vector<Canvas*>& SortedCanvases();
    /// Adds every canvas to `batch` in drawing order (the layout step does this with the render system's
    /// batch).
    void DrawCanvases(Batch2D& batch);
    /// Replaces `out` with the raycast targets under the point over all canvases, top-most first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastResult>& out);

    void QueueLayout(RectTransform& root);
    void RebuildQueuedLayouts();

    /// The picture at an asset path as a texture owned by the world, read once; null (logged) when
    /// unreadable.
    Texture* LoadSprite(const std::string& path);

    /// The screen centre of the first active UI element (in creation order) of that name with a visible size
    /// on a canvas; none when there is no such element.
    std::optional<ScreenPoint> LocateElement(std::string_view name) const;

    /// The event system enabled last, or null.
    EventSystem* CurrentEventSystem() const;

    // Kept up to date by the components' enable and disable steps.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Selectable& selectable);
    void Unregister(Selectable& selectable);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void Register(UIBehaviour& behaviour);
    void Unregister(UIBehaviour& behaviour);
    void SetCurrentEventSystem(EventSystem* events);

    void OnLayout(World& world) override;

  private:
    /// Queues the layouts that a new screen size or a changed number of children has made stale.
    void QueueStaleLayouts();
    /// Tells each enabled UI behaviour whose rectangle changed size since the last look.
    void NotifyDimensionChanges();

    World& world_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> rootCanvases_;
    std::vector<Selectable*> selectables_;
    std::vector<LayoutGroup*> layoutGroups_;
    std::vector<UIBehaviour*> behaviours_;
    std::vector<Ref<RectTransform>> layoutQueue_;
    std::vector<Ref<RectTransform>> layoutPass_;
    std::unordered_map<std::string, Ref<Texture>> sprites_;
    Ref<EventSystem> eventSystem_;
    glm::ivec2 screen_{0, 0};
    uint64_t nextCanvasSerial_ = 1;
};

}  // namespace engine
