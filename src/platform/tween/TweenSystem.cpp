#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <iterator>

#include "platform/object/ObjectTable.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace engine::tween {

namespace {

/// The steps of a transform tween written out for the frame's walk: its record holds all a step needs, and its
/// core is read only for callbacks or for a target other than the transform.
class RecordSteps {
public:
    RecordSteps(detail::TweenRecord& record, const ObjectTable& table, const std::shared_ptr<detail::TweenCore>& core)
        : record_(record), table_(table), core_(core) {}

    bool TargetAlive() {
        transform_ = static_cast<Transform*>(table_.Resolve(record_.motion.transform));
        return record_.motion.targetIsTransform ? transform_ != nullptr : core_->TargetAlive();
    }
    void End() { record_.state.killed = true; }
    void Startup() { record_.motion.Start(transform_); }
    void Apply(float, float eased) { record_.motion.Write(transform_, eased, record_.state.snapping); }
    void NotifyUpdate() { core_->NotifyUpdate(); }
    void NotifyComplete() { core_->NotifyComplete(); }

private:
    detail::TweenRecord& record_;
    const ObjectTable& table_;
    const std::shared_ptr<detail::TweenCore>& core_;
    Transform* transform_ = nullptr;
};

// How far ahead a long walk asks: the slot two distances ahead, the transform behind a slot asked for one
// distance ago.
constexpr size_t kLookahead = 16;

}  // namespace

void TweenSystem::Store::Append(const detail::TweenRecord& record, std::shared_ptr<detail::TweenCore> core) {
    const detail::TweenRecord* before = records.data();
    records.push_back(record);
    cores.push_back(std::move(core));
    Reattach(records.data() == before ? records.size() - 1 : 0);
}

void TweenSystem::Store::Reattach(size_t first) {
    for (size_t i = first; i < records.size(); ++i) {
        // A tween handed to a sequence took its state into its core when it was; its record only waits to go.
        if (!records[i].state.nested) cores[i]->Attach(records[i]);
    }
}

size_t TweenSystem::Store::ActiveCount() const {
    return static_cast<size_t>(std::count_if(records.begin(), records.end(), [](const detail::TweenRecord& record) {
        return !record.state.LeavesTheFrame();
    }));
}

TweenSystem& TweenSystem::Of(World& world) {
    if (auto* system = world.GetSystem<TweenSystem>()) return *system;
    return world.AddSystem<TweenSystem>();
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
    Tween handle(core);
    const detail::TweenRecord record{core->State(), {}};
    added_.Append(record, std::move(core));
    return handle;
}

Tween TweenSystem::Launch(Transform& transform, const detail::TransformMotion& motion, float duration) {
    table_ = transform.Table();  // the world's one table, which every object of the world registers in
    auto core = MakeCore<detail::TransformTweenCore>(transform, motion);
    core->State().duration = duration;
    Tween handle(core);
    const detail::TweenRecord record{core->State(), core->Motion()};
    added_.Append(record, std::move(core));
    return handle;
}

size_t TweenSystem::ActiveCount() const {
    return running_.ActiveCount() + added_.ActiveCount();
}

void TweenSystem::TakeAdded() {
    if (added_.records.empty()) return;
    auto& records = running_.records;
    const size_t first = records.size();
    const detail::TweenRecord* before = records.data();
    records.insert(records.end(), added_.records.begin(), added_.records.end());
    running_.cores.insert(running_.cores.end(), std::make_move_iterator(added_.cores.begin()),
                          std::make_move_iterator(added_.cores.end()));
    added_.records.clear();
    added_.cores.clear();
    running_.Reattach(records.data() == before ? first : 0);
}

void TweenSystem::PrefetchAhead(const detail::TweenRecord* records, size_t at, size_t count) const {
    if (at + 2 * kLookahead < count) table_->PrefetchSlot(records[at + 2 * kLookahead].motion.transform);
    if (at + kLookahead >= count) return;
    const detail::TransformMotion& motion = records[at + kLookahead].motion;
    if (motion.channel == detail::TransformChannel::None) return;
    // The id is a transform's: while it resolves, the object behind it is that transform.
    if (const Object* object = table_->Resolve(motion.transform)) {
        static_cast<const Transform*>(object)->PrefetchForMove();
    }
}

void TweenSystem::OnMotion(World&, const Time& time) {
    TakeAdded();
    // One walk both advances and compacts. Callbacks only add tweens (to `added_`) or mark others ended, so
    // `running_` keeps its shape and its storage under the walk, and the walk reads it through plain pointers;
    // a tween ended behind the walk leaves in the next frame. Kept tweens are swapped forward, never copied, so
    // a callback that counts the tweens meets each once.
    detail::TweenRecord* const records = running_.records.data();
    std::shared_ptr<detail::TweenCore>* const cores = running_.cores.data();
    const size_t count = running_.records.size();
    const float scaledDelta = time.deltaTime;
    const float realDelta = time.unscaledDeltaTime;
    const bool longWalk = count >= kLongWalk && table_ != nullptr;
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (longWalk) PrefetchAhead(records, i, count);
        detail::TweenRecord& record = records[i];
        detail::TweenState& state = record.state;
        if (!state.LeavesTheFrame() && state.playing) {
            state.elapsed += state.realTime ? realDelta : scaledDelta;
            if (record.motion.channel == detail::TransformChannel::None) {
                cores[i]->Goto(state.elapsed);
            } else {
                RecordSteps steps(record, *table_, cores[i]);
                detail::GotoTime(state, state.elapsed, steps);
            }
            // Through the core: a callback may have handed the tween to a sequence, which took its state along.
            if (state.completed) cores[i]->End();
        }
        if (state.LeavesTheFrame()) {
            cores[i]->Detach();  // a handle may still read the tween until the frame lets go of it
            continue;
        }
        if (kept != i) {
            std::swap(records[kept], records[i]);
            cores[kept].swap(cores[i]);
            cores[kept]->Attach(records[kept]);
        }
        ++kept;
    }
    running_.records.resize(kept);
    running_.cores.resize(kept);
}

}  // namespace engine::tween
