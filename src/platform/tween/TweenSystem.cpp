#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <iterator>

#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/tween/TweenCore.h"

namespace engine::tween {

namespace {
bool LeavesTheFrame(const std::shared_ptr<detail::TweenCore>& core) {
    return core->killed || core->nested;
}
}  // namespace

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* system = world.GetSystem<TweenSystem>()) return *system;
    return world.AddSystem<TweenSystem>();
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
    Tween handle(core);
    added_.push_back(std::move(core));
    return handle;
}

size_t TweenSystem::ActiveCount() const {
    const auto active = [](const auto& core) { return !LeavesTheFrame(core); };
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), active) +
                               std::count_if(added_.begin(), added_.end(), active));
}

void TweenSystem::OnMotion(World&, const Time& time) {
    running_.insert(running_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
    // One walk both advances and compacts. Callbacks only add tweens (to `added_`) or mark others ended, so
    // `running_` keeps its shape under the walk; a tween ended behind the walk leaves in the next frame. Kept
    // tweens are swapped forward, never moved out, so a callback that counts the tweens meets no empty entry.
    size_t kept = 0;
    for (size_t i = 0; i < running_.size(); ++i) {
        detail::TweenCore& core = *running_[i];
        if (!LeavesTheFrame(running_[i]) && core.playing) {
            core.elapsed += core.realTime ? time.unscaledDeltaTime : time.deltaTime;
            core.Goto(core.elapsed);
            if (core.completed) core.End();
        }
        if (LeavesTheFrame(running_[i])) continue;
        if (kept != i) running_[kept].swap(running_[i]);
        ++kept;
    }
    running_.resize(kept);
}

}  // namespace engine::tween
