/*
 * Keeps a smoothed frame time and draws it, with object and drawing counts, as text on a dark
 * panel. Update feeds the average that Text formats, so until it has run the frame time reads
 * zero. Draw does not test `visible`; that choice is left to its caller.
 */
#include "platform/render/DebugOverlay.h"

#include <fmt/format.h>

#include "platform/object/World.h"

namespace engine {

void DebugOverlay::Update(World& world) {
    if (world.GetInput().GetKeyDown(toggleKey)) visible = !visible;
    const float delta = world.GetTime().unscaledDeltaTime;
    // Moves a tenth of the way to the new value: from 0.016 s, one frame of 0.036 s gives 0.018 s.
    // While the average is zero the delta is taken whole, which avoids a slow climb.
    smoothedDelta_ = smoothedDelta_ > 0 ? smoothedDelta_ + (delta - smoothedDelta_) * 0.1f : delta;
}

std::string DebugOverlay::Text(World& world, const RenderStats& stats) const {
    const float fps = smoothedDelta_ > 0 ? 1.0f / smoothedDelta_ : 0.0f;
    return fmt::format(
        "frame {:.1f} ms ({:.0f} fps)\nobjects {}  handles {}\ndraws {}  meshes {}  triangles {}\nparticles {}  labels "
        "{}  uploads {}",
        smoothedDelta_ * 1000, fps, world.SceneObjectCount(), world.LiveObjectCount(), stats.drawCalls, stats.meshes,
        stats.triangles, stats.particles, stats.labels, stats.meshUploads);
}

void DebugOverlay::Draw(World& world, const RenderStats& stats, Batch2D& batch) const {
    constexpr float kMargin = 8;
    constexpr float kPadding = 6;
    const TextStyle style{15, {1, 1, 1, 1}, TextAnchor::UpperLeft, FontStyle::Regular, 0, {}};
    const std::string text = Text(world, stats);
    const glm::vec2 size = Batch2D::MeasureText(text, style);
    const float top = static_cast<float>(world.GetApplication().screenHeight) - kMargin;
    batch.DrawRect({kMargin, top - size.y - 2 * kPadding, size.x + 2 * kPadding, size.y + 2 * kPadding},
                   {0, 0, 0, 0.6f});
    batch.DrawText(text, {kMargin + kPadding, top - kPadding, 0, 0}, style);
}

}  // namespace engine
