/*
 * Animates a position, rotation, scale, colour or opacity with a tween. Restart checks the fields,
 * binds a reader and a writer for the chosen value, works out the end and starts Run. Run tweens
 * plain elapsed seconds, which Show turns into a pass, an eased progress and a written value. Each
 * kind travels as a glm::vec4, so one path serves them all. The start is read when binding and
 * kept for later replays.
 */
#include "platform/valueanim/ValueAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/tween/ValueTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace value_animation_checks {

std::string Seconds(const float& seconds) {
    // An empty string means the value is accepted, here and in the checks below. The finite test
    // turns away infinity as well as NaN.
    if (std::isfinite(seconds) && seconds >= 0) return {};
    return fmt::format("must be 0 or more seconds, found {}", seconds);
}
std::string Loops(const int& loops) {
    if (loops == -1 || loops >= 1) return {};
    return fmt::format("must be 1 or more, or -1 for ever, found {}", loops);
}
std::string Vibrato(const int& vibrato) {
    if (vibrato >= 0) return {};
    return fmt::format("must be 0 or more, found {}", vibrato);
}
std::string Share(const float& share) {
    // NaN fails both comparisons and so is reported too.
    if (share >= 0 && share <= 1) return {};
    return fmt::format("must lie in 0 to 1, found {}", share);
}

}  // namespace value_animation_checks

namespace {

/// Passes played by one tween; an endless animation chains runs of this many.
constexpr int kPassesPerRun = 1000;

using Reader = std::function<glm::vec4()>;
using Writer = std::function<void(glm::vec4)>;

/// A value of `owner` read with `get` and written with `set`; nothing is read or written once `owner` is
/// gone.
template <class C, class Get, class Set>
std::pair<Reader, Writer> HeldValue(C& owner, Get get, Set set) {
    // Both functions hold a Ref, not a reference, because the component may be destroyed while
    // they are kept.
    const Ref<C> held(&owner);
    return {[held, get] {
                C* alive = held.Get();
                return alive != nullptr ? get(*alive) : glm::vec4(0);
            },
            [held, set](glm::vec4 value) {
                if (C* alive = held.Get()) set(*alive, value);
            }};
}

/// A vector of the transform, in the first three numbers.
std::pair<Reader, Writer> TransformValue(Transform& transform, glm::vec3 (Transform::*get)() const,
                                         void (Transform::*set)(glm::vec3)) {
    return HeldValue(
        transform, [get](Transform& at) { return glm::vec4((at.*get)(), 0); },
        [set](Transform& at, glm::vec4 value) { (at.*set)(glm::vec3(value)); });
}

/// The public `color` of a component.
template <class C>
std::pair<Reader, Writer> ColorMember(C& owner) {
    return HeldValue(
        owner, [](C& at) { return at.color.ToVec4(); },
        [](C& at, glm::vec4 value) { at.color = Color::FromVec4(value); });
}

/// The colour of the object's UI graphic, 3D text or mesh renderer (its own material, so the shared one stays
/// as it is); none when it has none of them.
std::pair<Reader, Writer> ColorValue(SceneObject& object) {
    // The first component found wins, so an object with both a graphic and a mesh renderer
    // animates the graphic.
    if (auto* graphic = object.GetComponent<Graphic>()) return ColorMember(*graphic);
    if (auto* label = object.GetComponent<TextLabel3D>()) return ColorMember(*label);
    if (auto* renderer = object.GetComponent<MeshRenderer>()) {
        return HeldValue(
            *renderer, [](MeshRenderer& at) { return at.GetMaterial().MainColor().ToVec4(); },
            [](MeshRenderer& at, glm::vec4 value) { at.GetMaterial().SetMainColor(Color::FromVec4(value)); });
    }
    return {};
}

/// The object's opacity, in the first number: its canvas group's, or else its colour's alpha.
std::pair<Reader, Writer> OpacityValue(SceneObject& object) {
    // A canvas group is preferred to the object's own colour.
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        return HeldValue(
            *group, [](CanvasGroup& at) { return glm::vec4(at.alpha, 0, 0, 0); },
            [](CanvasGroup& at, glm::vec4 value) { at.alpha = value.x; });
    }
    auto [read, write] = ColorValue(object);
    if (!read) return {};
    return {[read = read] { return glm::vec4(read().w, 0, 0, 0); },
            [read = read, write = write](glm::vec4 value) {
                // Reads the present colour at each write and replaces its alpha alone, so a colour
                // changed by other code during a fade is kept.
                glm::vec4 color = read();
                color.w = value.x;
                write(color);
            }};
}

/// The value `kind` drives on `animated`; none when its object has nothing of that kind.
std::pair<Reader, Writer> ValueOf(ValueAnimationKind kind, Transform& animated) {
    switch (kind) {
        case ValueAnimationKind::Move:
            return TransformValue(animated, &Transform::Position, &Transform::SetPosition);
        case ValueAnimationKind::LocalMove:
        case ValueAnimationKind::PunchPosition:
            return TransformValue(animated, &Transform::LocalPosition, &Transform::SetLocalPosition);
        case ValueAnimationKind::Rotate:
            return TransformValue(animated, &Transform::EulerAngles, &Transform::SetEulerAngles);
        case ValueAnimationKind::LocalRotate:
            return TransformValue(animated, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
        case ValueAnimationKind::Scale:
        case ValueAnimationKind::PunchScale:
            return TransformValue(animated, &Transform::LocalScale, &Transform::SetLocalScale);
        case ValueAnimationKind::Color:
            return ColorValue(animated.GetSceneObject());
        case ValueAnimationKind::Fade:
            return OpacityValue(animated.GetSceneObject());
    }
    return {};
}

std::string_view KindName(ValueAnimationKind kind) {
    for (const auto& member : EnumReflection<ValueAnimationKind>::members) {
        if (member.value == kind) return member.name;
    }
    return "unknown";
}

}  // namespace

void ValueAnimation::Play() {
    // An active tween carries on from where it was paused; otherwise the animation begins again.
    if (running_.IsActive()) return running_.Play();
    Restart();
}

void ValueAnimation::Restart() {
    if (!IsActiveAndEnabled()) return;
    if (const std::string problem = Problem(); !problem.empty()) {
        Log::Error("{}: the value animation does not play: {}", Name(), problem);
        return;
    }
    if (!Bind()) return;
    // Worked out again at each restart, so an edited end value takes effect although the start is
    // reused.
    end_ = EndFrom(start_);
    // The old tween is killed after the checks, so a restart that fails leaves it playing.
    running_.Kill();
    passesDone_ = 0;
    // Shows the start at once, before any delay has passed.
    write_(ValueAt(0));
    Run(true);
}

void ValueAnimation::Pause() {
    running_.Pause();
}

void ValueAnimation::OnEnable() {
    if (playOnEnable) Restart();
}

void ValueAnimation::OnDisable() {
    // The tween's callbacks capture this component, so the tween must not go on once it is
    // disabled.
    running_.Kill();
}

std::string ValueAnimation::Problem() const {
    namespace checks = value_animation_checks;
    const std::pair<const char*, std::string> problems[] = {
        {"duration", checks::Seconds(duration)},   {"delay", checks::Seconds(delay)},
        {"loops", checks::Loops(loops)},           {"vibrato", checks::Vibrato(vibrato)},
        {"elasticity", checks::Share(elasticity)}, {"endAlpha", checks::Share(endAlpha)}};
    for (const auto& [field, problem] : problems) {
        if (!problem.empty()) return fmt::format("{} {}", field, problem);
    }
    // A run with no length would complete at once and start the next one, without end.
    if (loops < 0 && duration <= 0) return "an endless loop needs a duration above 0";
    return {};
}

bool ValueAnimation::Bind() {
    // A target never set means this object's own transform. One that was set but is gone gives
    // null instead, so the animation does not quietly move its own object.
    Transform* animated = target.Table() != nullptr ? target.Get() : &GetTransform();
    // A replay with the same kind and target keeps the first start. Reading it again would begin
    // where the last play stopped, and relative moves would drift further each time.
    if (read_ && boundKind_ == kind && boundTarget_.Get() == animated) return true;
    if (animated == nullptr) {
        Log::Error("{}: the value animation's target is gone", Name());
        return false;
    }
    std::pair<Reader, Writer> value = ValueOf(kind, *animated);
    if (!value.first) {
        Log::Error("{}: a {} animation needs a UI graphic, a 3D text or a mesh renderer{} on {}", Name(),
                   KindName(kind), kind == ValueAnimationKind::Fade ? ", or a canvas group," : "",
                   animated->GetSceneObject().Name());
        return false;
    }
    std::tie(read_, write_) = std::move(value);
    start_ = read_();
    boundKind_ = kind;
    boundTarget_ = animated;
    return true;
}

glm::vec4 ValueAnimation::EndFrom(glm::vec4 start) const {
    // The fourth number is 0, as transform values use the first three.
    const glm::vec4 offset(endValue, 0);
    switch (kind) {
        case ValueAnimationKind::Move:
        case ValueAnimationKind::LocalMove:
        case ValueAnimationKind::Scale:
            // From x = 2 with an end value of 3, a relative move ends at 5 and an absolute one at
            // 3.
            return relative ? start + offset : offset;
        case ValueAnimationKind::Rotate:
        case ValueAnimationKind::LocalRotate:
            // Rotations add to the start whether or not `relative` is set: 90 degrees with an end
            // value of 90 ends at 180.
            return start + offset;
        case ValueAnimationKind::PunchPosition:
        case ValueAnimationKind::PunchScale:
            // For a punch this is the reach of the swing, not a place to arrive at.
            return offset;
        case ValueAnimationKind::Color:
            return endColor.ToVec4();
        case ValueAnimationKind::Fade:
            return glm::vec4(endAlpha, 0, 0, 0);
    }
    return start;
}

void ValueAnimation::Run(bool withDelay) {
    // 2500 loops play as runs of 1000, 1000 and 500 passes. Splitting them also bounds the seconds
    // a float has to hold.
    const int passes =
        loops < 0 ? kPassesPerRun : static_cast<int>(std::min<int64_t>(loops - passesDone_, kPassesPerRun));
    const float span = duration * static_cast<float>(passes);
    running_ =
        tween::Float(GetWorld(), 0, span, span, [this, passes](float seconds) { Show(seconds, passes); });
    // Linear, because the tween's value is time itself; the chosen ease is applied to each pass in
    // Show.
    running_.SetEase(tween::Ease::Linear)
        .SetDelay(withDelay ? delay : 0)
        .SetUpdate(ignoreTimeScale)
        .SetTarget(Ref<Object>(this))
        .OnComplete([this, passes] {
            // Counted before the next run starts, since Run takes the remaining passes from it and
            // Show the direction. Later runs skip the delay.
            passesDone_ += passes;
            if (loops < 0 || passesDone_ < loops) Run(false);
        });
}

void ValueAnimation::Show(float seconds, int passes) {
    // These defaults are the end of the last pass. They hold when the time is up, where a division
    // would give a pass too many, and when the duration is 0, where it could not be done.
    int pass = passes - 1;
    float progress = 1;
    if (duration > 0 && seconds < duration * static_cast<float>(passes)) {
        // With a duration of 2, 5 seconds into 4 passes is pass 2 at progress 0.5. The limits
        // catch rounding at the edges of a pass.
        pass = std::min(static_cast<int>(seconds / duration), passes - 1);
        progress = std::clamp((seconds - duration * static_cast<float>(pass)) / duration, 0.0f, 1.0f);
    }
    // Counts passes from earlier runs too, so the direction carries on across runs. Yoyo with 2
    // loops finishes at the start value, with 3 at the end value.
    const bool backwards = loopType == ValueAnimationLoop::Yoyo && (passesDone_ + pass) % 2 == 1;
    // Progress is reversed before easing, so the way back retraces the way out.
    write_(ValueAt(tween::EaseEvaluate(ease, backwards ? 1 - progress : progress)));
}

glm::vec4 ValueAnimation::ValueAt(float eased) const {
    if (kind == ValueAnimationKind::PunchPosition || kind == ValueAnimationKind::PunchScale) {
        // Swing is 0 at both ends, so a punch finishes exactly where it began.
        return start_ + end_ * Swing(eased);
    }
    // mix does not clamp, so an eased value above 1 carries past the end.
    return glm::mix(start_, end_, eased);
}

float ValueAnimation::Swing(float t) const {
    if (t <= 0 || t >= 1) return 0;
    // A vibrato of 0 still gives one swing and keeps the division below valid.
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float phase = swings * t;
    // Each swing is smaller than the one before, down to nothing at the end.
    const float size = 1 - std::floor(phase) / swings;
    const float wave = std::sin(std::numbers::pi_v<float> * phase);
    // Elasticity scales the swings to the opposite side alone; at 0 the value never passes behind
    // its start.
    return (wave >= 0 ? wave : wave * elasticity) * size;
}

}  // namespace engine
