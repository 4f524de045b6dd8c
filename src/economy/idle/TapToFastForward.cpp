/*
 * Decides in each update whether fast-forward is on, from the S key and a countdown started by
 * taps, and writes the result to the idle manager, replacing whatever was set there before.
 */
#include "economy/idle/TapToFastForward.h"

#include <glm/geometric.hpp>

#include "economy/idle/IdleManager.h"
#include "platform/object/World.h"
#include "ui/GuiRaycast.h"

namespace IdleFramework {

namespace {
/// Closer than this, a release counts as being where the press was.
constexpr float kSamePlaceSquared = 9.9999994e-11f;
}  // namespace

void TapToFastForward::Update() {
    const engine::Input& input = GetWorld().GetInput();
    bool on = input.GetKey(engine::Key::S);
    const engine::ScreenPoint pointer = input.PointerPosition();
    const glm::vec2 position(pointer.x, pointer.y);
    // Over the interface the countdown stands still and only the key counts.
    if (!GuiRaycast::PointOverGui(position, guiLayers) && tapTimeout > 0) {
        // Read before the release is handled, so a tap takes effect from the next update.
        on = on || tapTime > 0;
        const glm::vec2 moved = position - downPosition;
        if (input.GetMouseButtonUp(0) && glm::dot(moved, moved) < kSamePlaceSquared) {
            downPosition = glm::vec2(0);
            tapTime = tapTimeout;
        } else if (input.GetMouseButtonDown(0)) {
            downPosition = position;
        } else if (tapTime > 0) {
            tapTime -= GetWorld().GetTime().DeltaTime();
        }
    }
    if (IdleManager* manager = IdleManager::Instance()) manager->SetFastForward(on);
}

}  // namespace IdleFramework
